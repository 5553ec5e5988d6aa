// Catmull-Clark subdivision of the closed quad mesh, under the standard rules
// or under knot-preserving rules that keep the colour seam (the knot) in
// place and place new seam points by the 4-point rule along it.
#pragma once

#include <cstdint>

#include "layout/mesh_records.h"

namespace plicorama {

// One Catmull-Clark step. Split: a refinement level (every quad into four,
// V + F + E vertices); otherwise a smoothing pass that only moves the
// vertices with Movable set to their vertex points. Standard False keeps
// every seam vertex where it is and needs the knot labels (MarkKnotVertices)
// for the 4-point rule. Builds the edge table itself. The step needs room
// for NVerts + NFaces + NEdges vertices (and 4 x NFaces quads when it
// splits); an error inside it (no room, a mesh that is not closed) abandons
// the step where it stands, without an error. Cost: linear in the mesh.
void SubdivideMesh(TMesh& Mesh, bool Split, bool Standard);

// Passes smoothing passes (SubdivideMesh with Split False), the same to the
// last bit, but with the edge table built only once while no pass fails:
// a smoothing pass does not change the quads.
void SmoothMesh(TMesh& Mesh, int32_t Passes, bool Standard);

// Grows the arrays for one more refinement level of the mesh as it is:
// Faces to 4 x NFaces, Verts to NVerts + NEdges + NFaces (the edge count of
// the current table). The edge table, fans and link lines must be rebuilt.
// Throws RangeError, before anything changes, when the grown mesh would not
// fit in memory.
void ReserveSubdivisionSpace(TMesh& Mesh);

// All quads round the vertex (both faces of each of its edges) have the
// colour of the first face of its first edge; true without edges. Needs the
// edge table.
bool IsUniformVertex(const TMesh& Mesh, int32_t V);

// The far end of the first edge in V's fan whose far end is not Other and is
// a knot vertex (KnotLabel -1); kNone when there is none.
int32_t FindKnotNeighbor(const TMesh& Mesh, int32_t V, int32_t Other);

}  // namespace plicorama
