// The context of one mesh build and the small services its steps share.
#pragma once

#include <cstdint>

#include "layout/params.h"
#include "layout/surface.h"

namespace plicorama {

// The surface being meshed and the build's private copy of the settings,
// taken when the build starts, so every step sees one consistent set.
struct TMeshBuild {
  TSeiffert& S;
  TParams Settings;
  TMesh& Mesh() { return S.Mesh; }
  const TMesh& Mesh() const { return S.Mesh; }
};

// Takes the next free vertex of the mesh, clears it and sets its position and
// Movable flag. Returns its index. Throws BoundsError past the capacity.
int32_t NewVertex(TMeshBuild& B, const TVector& Pos, bool Movable);

// The band's cross-section, enlarged so that presmoothing (which shrinks thin
// tubes) leaves it at the set width W and height H. Uses the band's Around,
// Along and Twist, so it is valid after the grid sizing.
void CompensatedBandSize(const TMeshBuild& B, const TTube& Band, double& W, double& H);

}  // namespace plicorama
