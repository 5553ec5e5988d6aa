// The two pictures built into the program, drawn by it: the rail laid along
// the knot and the sky around the surface. Both are 24-bit.
#pragma once

#include "view/texture_buffer.h"

namespace plicorama {

// 64 x 64: two steel rails running down the picture on wooden sleepers,
// white at the left and right edge, so that beyond the band (where the
// texture's edge column is repeated) the surface keeps its own colour.
TTexturePicture RailPicture();

// 512 x 256, wrapping round left to right: blue sky with light clouds over
// the top half, darkening from the horizon, green ground below.
TTexturePicture SkyPicture();

}  // namespace plicorama
