// The force terms of the dynamic smoothing.
//
// Every term adds to the force of the vertices it acts on; the forces are
// computed from the positions at the start of a step. Forces are summed in
// double precision, each vertex's sum in one fixed order, so a step gives
// the same result whatever the number of threads.
#pragma once

#include <cstdint>

#include "layout/surface.h"
#include "mesh/smoothing_workspace.h"

namespace plicorama {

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
