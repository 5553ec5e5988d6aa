// The inner rings of a band's tube: a cubic Bezier axis from the first to the
// last ring, a moving frame along it, and a cross-section that blends from
// the first hole ring through the band's ellipse to the last hole ring while
// it turns half a turn per half-twist.
#pragma once

#include <cstdint>

#include "layout/vector_math.h"
#include "mesh/mesh_build.h"

namespace plicorama {

struct TTubeFrame {
  TVector Origin;
  TVector Axis1;
  TVector Axis2;
  TVector Axis3;  // along the tube; Axis1 x Axis2 = -Axis3
};

// Creates and places rings 1 .. Along-2 of band Band, whose rings 0 and
// Along-1 (vertex indices in its Grid) are already filled.
void BuildTubeGeometry(TMeshBuild& B, int32_t Band);

}  // namespace plicorama
