// The parameters of the dynamic smoothing, read from the "Dynamic smoothing"
// group of the "Mesh" tab, and the length scale they are measured in.
#pragma once

#include <cstdint>

#include "layout/mesh_records.h"
#include "layout/vector_math.h"
#include "platform/checked_array.h"

namespace plicorama {

struct TSmoothingParams {
  int32_t Iterations = 0;         // step limit of a run
  double Dt = 0;                  // time step, times DtFactor after every step
  double DtFactor = 0;            // decay of Dt
  bool ShowIntermediate = false;  // redraw after every step
  double MaxStep = 0;             // longest step of a vertex: 0.1 AvgEdge
  double CollisionDist = 0;       // nearest the knot may come to itself: 0.15 AvgEdge
  double CollisionDistSq = 0;
  bool CheckCollision = false;
  double AvgEdge = 0;             // average edge length, the length scale of all else
  double RefLength = 0;           // L of the attraction and repulsion laws: 2^scale AvgEdge
  double Noise = 0;
  bool NoiseOn = false;
  double Pressure = 0;
  double Damping = 0;             // share of a knot vertex's velocity kept per step
  double BendForce = 0;
  bool AvgEdgeKnown = false;      // AvgEdge is valid and is not measured again
  bool FirstRun = true;           // no run since the program started
  bool BendOnKnot = false;        // bending acts on knot vertices too
  double PlaneForce = 0;
  bool PlaneForceOn = false;
  TVector PlaneNormal;
  TVector ForceCenter;            // point of the plane, centre of the sphere
  double SphereForce = 0;
  bool SphereForceOn = false;
  double SphereRadius = 0;
  double InteriorAttraction = 0;  // factor of the constants of interior pairs
};

// The constants of one kind of vertex pair: 1 two knot vertices, 2 any other.
struct TEdgeKindParams {
  double Attraction = 0;  // A
  double Repulsion = 0;   // K
  double Alpha = 0;       // repulsion exponent offset
  double Beta = 0;        // attraction exponent offset
  double Cutoff = 0;      // closer pairs do not repel: 0.02 AvgEdge
};

inline constexpr int32_t kKnotPair = 1;
inline constexpr int32_t kInteriorPair = 2;

extern TSmoothingParams SmoothingParams;
extern FixedArray<TEdgeKindParams, 1, 2> EdgeKindParams;
// The longest step a vertex took in the current step; 1e9 before a run's
// first step.
extern double MaxStepLength;

// The positions of the group's controls, with their window-definition
// defaults.
struct TSmoothingControls {
  int32_t ud_seniter = 10000;           // "#iterations" 1..30000
  int32_t ud_krep = 10;                 // "Repulsion" 0..10000
  int32_t ud_hatr = 10;                 // "Attraction" 0..10000
  int32_t ud_alpha = 0;                 // "alpha" 0..6
  int32_t ud_beta = 1;                  // "beta" -1..6
  int32_t ud_rscale = 2;                // "scale" -100..100
  int32_t ud_sedt = 100;                // "Time step" 1..10000
  int32_t ud_dtfac = 10;                // "decay" 0..1000
  int32_t ud_damp = 20;                 // "Dynamic" 0..100
  int32_t ud_noise = 0;                 // hidden "Noise" 0..100
  int32_t ud_pressure = 0;              // hidden "pressure" 0..10000
  int32_t ud_BendForce = 0;             // hidden "Volume" 0..100
  bool cb_bendknot = true;              // hidden "on knot"
  int32_t ud_att_interior = 100;        // hidden "Att_interior" 0..10000
  int32_t ud_planeforce = 10;           // hidden "Plane force" 0..100
  bool cb_planeforceon = false;         // hidden "on"
  int32_t ud_sphereforce = 10;          // hidden "Sph force" 0..100
  bool cb_sphereforceon = false;        // hidden "on"
  bool cb_checkcol = true;              // hidden "Check collision"
  bool cb_seshowintermediate = true;    // hidden "Show intermediate results"
};

// The repulsion presets of the "Main" tab: the window writes "alpha" and then
// "Dynamic", whose changes re-read the parameters, and then stops a run.
struct TRepulsionPreset {
  int32_t ud_alpha;
  int32_t ud_damp;
};
inline constexpr TRepulsionPreset kWeakRepulsion{0, 20};    // "Weak"
inline constexpr TRepulsionPreset kStrongRepulsion{2, 40};  // "Strong"

// Mean length of the edges of Mesh's edge table; 0.01 when it has none.
double ComputeAverageEdgeLength(const TMesh& Mesh);

// Refills SmoothingParams and EdgeKindParams from the controls; Dt starts
// again from "Time step". AvgEdge is measured on Mesh only while
// AvgEdgeKnown is False. Iterations and ShowIntermediate are left alone: a
// run reads them when it starts. Called when a run starts, at every change
// of a smoothing control (also during a run) and by the force switches.
void ReadSmoothingParams(const TSmoothingControls& Controls, const TMesh& Mesh);

// The plane and sphere switches: the parameters re-read, the plane through
// ViewCenter facing the viewer (the third row of the column-major modelview
// rotation) and a sphere of 0.3 ViewScale about ViewCenter.
void SetForceFields(const TSmoothingControls& Controls, const TMesh& Mesh, const TVector& ViewCenter,
                    const FixedArray<double, 0, 15>& Modelview, double ViewScale);

}  // namespace plicorama
