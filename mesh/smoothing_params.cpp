/*
 * Turns the positions of the smoothing controls into the numbers the simulation works with, its
 * lengths scaled by the mesh's average edge. ReadSmoothingParams fills the globals SmoothingParams
 * and EdgeKindParams and calls ComputeAverageEdgeLength while the average is not known.
 * SetForceFields runs it first and then sets the geometry of the plane and the sphere.
 */
#include "mesh/smoothing_params.h"

#include <cmath>

namespace plicorama {

TSmoothingParams SmoothingParams;
FixedArray<TEdgeKindParams, 1, 2> EdgeKindParams;
double MaxStepLength = 1e9;

double ComputeAverageEdgeLength(const TMesh& Mesh) {
  long double sum = 0;
  int64_t n = 0;
  for (int32_t i = 0; i < Mesh.NEdges; ++i) {
    const TEdge& e = Mesh.Edges[i];
    // An edge without both ends has no length; it is left out of the count too, so it does not
    // lower the mean.
    if (e.V0 == kNone || e.V1 == kNone) continue;
    TVector d;
    SubVector(Mesh.Verts[e.V0].Pos, Mesh.Verts[e.V1].Pos, d);
    sum += VectorLength(d);
    ++n;
  }
  return n == 0 ? 0.01 : static_cast<double>(sum / n);
}

void ReadSmoothingParams(const TSmoothingControls& C, const TMesh& Mesh) {
  using Ext = long double;
  TSmoothingParams& p = SmoothingParams;
  p.Dt = C.ud_sedt * 0.01;
  // A decay of 10 gives 1 - 10/1000 = 0.99 per step; 1000 gives 0, which leaves no time step after
  // the first.
  p.DtFactor = static_cast<double>(1 - static_cast<Ext>(C.ud_dtfac) / 1000);
  if (!p.AvgEdgeKnown) {
    p.AvgEdge = ComputeAverageEdgeLength(Mesh);
    p.AvgEdgeKnown = true;
  }
  // The scale is a power of two: 2 gives 4 AvgEdge, -1 gives half of it.
  p.RefLength = std::ldexp(p.AvgEdge, C.ud_rscale);
  p.MaxStep = 0.1 * p.AvgEdge;
  p.CollisionDist = 0.15 * p.AvgEdge;
  p.CollisionDistSq = p.CollisionDist * p.CollisionDist;

  p.Noise = C.ud_noise / 100.0;
  p.NoiseOn = C.ud_noise != 0;
  p.Pressure = C.ud_pressure / 10.0;
  p.Damping = C.ud_damp / 100.0;
  p.BendForce = C.ud_BendForce / 100.0;
  p.BendOnKnot = C.cb_bendknot;
  p.InteriorAttraction = C.ud_att_interior / 100.0;
  p.PlaneForce = C.ud_planeforce / 100.0;
  p.PlaneForceOn = C.cb_planeforceon;
  p.SphereForce = C.ud_sphereforce / 100.0;
  p.SphereForceOn = C.cb_sphereforceon;
  p.CheckCollision = C.cb_checkcol;

  for (const int32_t kind : {kKnotPair, kInteriorPair}) {
    const double factor = kind == kKnotPair ? 1.0 : p.InteriorAttraction;
    TEdgeKindParams& k = EdgeKindParams[kind];
    k.Alpha = C.ud_alpha;
    k.Beta = C.ud_beta;
    k.Attraction = C.ud_hatr / 10.0 * factor;
    k.Repulsion = C.ud_krep / 10000.0 * factor;
    k.Cutoff = 0.02 * p.AvgEdge;
  }
}

void SetForceFields(const TSmoothingControls& Controls, const TMesh& Mesh, const TVector& ViewCenter,
                    const FixedArray<double, 0, 15>& Modelview, double ViewScale) {
  ReadSmoothingParams(Controls, Mesh);
  SmoothingParams.ForceCenter = ViewCenter;
  SetVector(SmoothingParams.PlaneNormal, Modelview[2], Modelview[6], Modelview[10]);
  SmoothingParams.SphereRadius = 0.3 * ViewScale;
}

}  // namespace plicorama
