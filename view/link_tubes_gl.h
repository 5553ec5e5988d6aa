// The link tubes drawn with OpenGL, from the strips of the tube sweep.
#pragma once

#include <cstdint>

#include "layout/params.h"
#include "layout/surface.h"

namespace plicorama {

// Every link line i of Surface in colour Colors[6 + i mod 4] (set also for a
// hidden one), drawn when Show[3 + i mod 4] is on; K sides per tube. The
// material follows the current colour on both sides.
void DrawLinkTubes(const TSeiffert& Surface, const TParams& Settings, int32_t K);

// One tube: each strip as a quad strip of K + 1 vertex pairs, the sweep's
// strips with polygon offset, the closing strip without.
void DrawLinkTube(const TMesh& Mesh, const TLinkLine& Line, const TParams& Settings, int32_t K);

}  // namespace plicorama
