// A 24-bit picture as the image export makes it and the picture files and
// the clipboard take it.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

namespace plicorama {

// Rows from the top down, each pixel blue, green, red; rows packed, 3 * Width
// bytes each (QImage::Format_BGR888 with that row length reads it as it is).
struct TBitmap24 {
  int32_t Width = 0;
  int32_t Height = 0;
  DynArray<uint8_t> Pixels;

  int32_t RowBytes() const { return 3 * Width; }
};

}  // namespace plicorama
