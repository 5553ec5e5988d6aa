// Relaxation towards a minimal surface with the knot held fixed: every vertex
// off the knot moves along its normal by the amount that minimises the sum of
// the squared areas of the triangles it forms with its neighbours in its
// quads.
#pragma once

#include <cstdint>

#include "mesh/mesh_build.h"

namespace plicorama {

// Labels the vertices by colour, then Iterations times: face and vertex
// normals (without the rim rule: the quads have no edge table yet), the
// accumulators, the moves. Vertices where colours meet (the knot) never move.
void RelaxMinimalSurface(int32_t Iterations, TMeshBuild& B);

// Clears the sums (TMesh::MinSurface, one per vertex) and adds the terms of
// every quad corner.
void AccumulateMinSurface(TMeshBuild& B);

// Adds the terms of the quad corner B between corners A and C (the quad's
// corners before and after it) to the sums of B, with B's unit normal. The
// sums must have a record for B.
void AccumulateMinSurfaceCorner(TMesh& Mesh, int32_t A, int32_t B, int32_t C);

// Moves every vertex off the knot with a non-zero AccB by AccA / AccB along
// its normal; a vertex without sums stays.
void MoveAlongNormals(TMeshBuild& B);

}  // namespace plicorama
