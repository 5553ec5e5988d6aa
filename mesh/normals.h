// Face and vertex normals of the quad mesh.
#pragma once

#include "layout/mesh_records.h"

namespace plicorama {

// The unit normal of every quad (zero for a degenerate one), following the
// corner order: e0 x e1 + e2 x e3 with e_i = P_(i+1) - P_i.
void ComputeFaceNormals(TMesh& Mesh);

// The unit sum of the normals of each vertex's quads. With RimNormals (while
// the roller coaster runs) the end vertices of very sharp edges get a normal
// in the plane of the first face, at right angles to the edge; this needs the
// edge table.
void ComputeVertexNormals(TMesh& Mesh, bool RimNormals);

}  // namespace plicorama
