// Texture coordinates laid along the knot: u the arc length along each link
// line (in texture heights), v the distance from the knot (in band widths,
// shifted by the offset). Knot vertices take them from their link lines; a
// front then marches outwards over the mesh edges one ring at a time, each
// new vertex taking the coordinates of its nearest point on a settled edge
// beside it.
#pragma once

#include <cstdint>

#include "layout/build_controls.h"
#include "layout/surface.h"

namespace plicorama {

// TexU, TexV and FrontState of every vertex of S's mesh (TMesh::Texture,
// sized to the vertices). Needs the edge
// fans and the link lines; vertices no front reaches keep (0, 0) and
// FrontState 2. Throws BoundsError for a mesh whose records point outside
// its arrays. A width, stretch or texture side of 0 is taken as the
// control's smallest step (a square picture for a texture not loaded yet), so
// every coordinate is finite. Cost: linear in the mesh's edges.
void ComputeTextureCoords(TSeiffert& S, const TTextureControls& Controls);

// Moves the first end of every edge whose ends differ by more than 10 in u
// to v = 10000, out of the band, so the quads at the seam where u jumps back
// to 0 show the picture's clamped edge instead of the whole picture.
void HideTextureCracks(TMesh& Mesh);

}  // namespace plicorama
