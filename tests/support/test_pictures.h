// Pictures for the texture tests, made in code.
#pragma once

#include <cstdint>

#include "view/texture_buffer.h"

namespace plicorama::testing {

// A 24-bit picture whose pixel (x, y) is (x, y, 7) (bytes, so sides up to 256 tell every pixel apart).
inline TTexturePicture GradientPicture(int32_t W, int32_t H) {
  TTexturePicture p;
  p.Width = W;
  p.Height = H;
  p.Is24Bit = true;
  p.Rows = DynArray<uint8_t>(int64_t{3} * W * H);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) {
      const int64_t i = 3 * (int64_t{W} * y + x);
      p.Rows[i] = static_cast<uint8_t>(x);
      p.Rows[i + 1] = static_cast<uint8_t>(y);
      p.Rows[i + 2] = 7;
    }
  return p;
}

// A 24-bit picture of one colour.
inline TTexturePicture OneColourPicture(int32_t W, int32_t H, uint8_t R, uint8_t G, uint8_t B) {
  TTexturePicture p = GradientPicture(W, H);
  for (int64_t i = 0; i < p.Rows.Length(); i += 3) {
    p.Rows[i] = R;
    p.Rows[i + 1] = G;
    p.Rows[i + 2] = B;
  }
  return p;
}

}  // namespace plicorama::testing
