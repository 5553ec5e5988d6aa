// The context of one mesh build and the small services its steps share.
#pragma once

#include <cstdint>

#include "layout/params.h"
#include "layout/surface.h"
#include "platform/checked_int.h"

namespace plicorama {

// The surface being meshed and the build's private copy of the settings,
// taken when the build starts, so every step sees one consistent set.
struct TMeshBuild {
  TMeshBuild(TSeiffert& Surface, const TParams& BuildSettings) : S(Surface), Settings(BuildSettings) {}

  TSeiffert& S;
  TParams Settings;

  TMesh& Mesh() { return S.Mesh; }
  const TMesh& Mesh() const { return S.Mesh; }
};

// Takes the next free vertex of the mesh, clears it and sets its position and
// Movable flag. Returns its index. Throws BoundsError past the capacity.
// Inline: the builders call it for every vertex.
inline int32_t NewVertex(TMeshBuild& B, const TVector& Pos, bool Movable) {
  TMesh& mesh = B.Mesh();
  const int32_t index = mesh.NVerts;
  TVertex& v = mesh.Verts.Renew(index);  // throws past the capacity
  v.Pos = Pos;
  v.Movable = Movable;
  mesh.NVerts = CheckedAdd(index, 1);
  return index;
}

// The band's cross-section, enlarged so that presmoothing (which shrinks thin
// tubes) leaves it at the set width W and height H. Uses the band's Around,
// Along and Twist, so it is valid after the grid sizing.
void CompensatedBandSize(const TMeshBuild& B, const TTube& Band, double& W, double& H);

}  // namespace plicorama
