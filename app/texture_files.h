// Texture pictures read from files with the window toolkit's picture reader:
// the file is checked before it is decoded (its size, and for a bitmap its
// header against the file's length), then decoded, and a 24-bit bitmap is
// handed on as plain RGB rows, scaled down to fit its texture.
#pragma once

#include <cstdint>
#include <string>

#include "view/texture_buffer.h"

namespace plicorama {

// The picture in FileName. A 24-bit bitmap (BMP, bit count 24, no
// compression) comes with its rows, scaled down with its aspect kept when it
// does not fit the texture TextureSizeFor gives it with MaxSide; any other
// picture comes with its size only and Is24Bit false. Throws IOError for a
// file that is missing, empty, truncated or cannot be decoded, and
// BoundsError, naming the size, for a picture wider than kMaxPictureWidth or
// of more than kMaxPicturePixels pixels, both before anything is decoded.
TTexturePicture ReadTexturePicture(const std::string& FileName, int32_t MaxSide);

}  // namespace plicorama
