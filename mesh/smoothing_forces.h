// The force terms of the dynamic smoothing and the contiguous copy of the
// mesh they are computed on.
//
// Every term adds to the force of the vertices it acts on; the forces are
// computed from the positions at the start of a step. Forces are summed in
// double precision, each vertex's sum in one fixed order, so a step gives
// the same result whatever the number of threads.
#pragma once

#include <cstdint>
#include <vector>

#include "layout/surface.h"
#include "platform/worker_pool.h"

namespace plicorama {

// How a vertex takes part in a step, from its KnotLabel.
enum class TSmoothingRole : uint8_t {
  Interior,  // KnotLabel 0 or more: moves in proportion to its force
  Knot,      // KnotLabel -1: moves along its link lines with a velocity
  Fixed,     // KnotLabel -2 (no edges): neither pushed nor moved
};

// One smoothing run's view of the mesh and the scratch of its steps, sized
// once so that a step allocates nothing. Every vertex index held here was
// checked against the mesh when it was taken.
struct TSmoothingWorkspace {
  // Threads: as TWorkerPool (0 takes every hardware thread).
  explicit TSmoothingWorkspace(int32_t Threads = 0) : Pool(Threads) {}

  // Takes the roles (from the knot labels), the edge table and the link
  // lines of S. Throws BoundsError for a record that names no vertex.
  void Prepare(const TSeiffert& S);
  // S still has the vertices, edges, quads and link lines Prepare took.
  bool Fits(const TSeiffert& S) const;

  // The force on vertex V summed so far. Throws BoundsError past the vertices.
  TVector ForceOn(int32_t V) const;

  TWorkerPool Pool;
  int32_t NVerts = 0, NEdges = 0, NFaces = 0, NLinks = 0, NLinkPoints = 0;
  std::vector<TSmoothingRole> Role;
  std::vector<int32_t> Knots;       // the knot vertices, in index order
  std::vector<int32_t> KnotsBelow;  // per vertex: knot vertices of lower index
  std::vector<int32_t> EdgeEnds;    // V0, V1 of every edge with both ends
  std::vector<int32_t> LinePoints;  // the link lines' points one after another
  std::vector<int32_t> LineStart;   // line l is LinePoints[LineStart[l] .. LineStart[l + 1])
  // Positions at the start of the step (knot vertices updated as they move)
  // and the knot vertices' positions in the order of Knots.
  std::vector<float> X, Y, Z;
  std::vector<double> KnotX, KnotY, KnotZ;
  // The forces; a knot vertex's entry holds its step once it has moved.
  std::vector<double> FX, FY, FZ;
};

// Clears the forces and adds every term that is switched on, in this order:
// noise, attraction, repulsion, bending, pressure, plane, sphere. Reads the
// positions and normals of S's mesh, SmoothingParams and EdgeKindParams.
void AccumulateSmoothingForces(const TSeiffert& S, TSmoothingWorkspace& W);

// Noise: each knot vertex's force is replaced by a random vector shorter
// than Noise AvgEdge / Dt, drawn from the program's generator.
void AddVertexNoise(TSmoothingWorkspace& W);
// Pulls the knot vertices into the plane through ForceCenter normal to
// PlaneNormal.
void AddPlaneForce(TSmoothingWorkspace& W);
// Pulls every vertex onto the sphere of SphereRadius about ForceCenter.
void AddSphereForce(TSmoothingWorkspace& W);

// Bending across the hinge from X3 to X4 of the triangles (X1, X3, X4) and
// (X2, X4, X3). Knot vertices are left out unless BendOnKnot.
void AddBendingForce(TSmoothingWorkspace& W, int32_t X1, int32_t X2, int32_t X3, int32_t X4);
// Bending across an edge of the table, with each pair of wings the two
// quads' corners off the edge.
void BendAcrossEdge(const TMesh& Mesh, TSmoothingWorkspace& W, int32_t Edge);
// Bending of a quad across both its diagonals.
void BendAcrossQuad(const TMesh& Mesh, TSmoothingWorkspace& W, int32_t Quad);

}  // namespace plicorama
