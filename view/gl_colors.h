// Colours handed to OpenGL: the current colour with the global alpha, and the
// material colours of the two sides of the mesh faces of one colour index.
#pragma once

#include <cstdint>

#include "layout/params.h"

namespace plicorama {

// glColor4f(red / 255, green / 255, blue / 255, ColorAlpha).
void SetGLColor(TColorValue Value);

// Back faces take Colors[2M], then front faces Colors[2M + 1] (M <= 2) or
// Colors[2M]; back first, since colour tracking copies the current colour
// into the selected side at once. Throws BoundsError for an index outside
// Colors before anything is drawn.
void SetFaceColor(int32_t M, const TParams& Settings);

}  // namespace plicorama
