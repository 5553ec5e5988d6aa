// The texels of a texture picture, without GL: the power-of-two size a
// picture gets, and the shared buffer its texels are laid into, in RGBA
// order with rows of TexWidth texels, the picture's top row first.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

namespace plicorama {

// The shared buffer holds 1,048,576 texels of 4 bytes.
inline constexpr int64_t kTextureTexels = int64_t{1} << 20;
inline constexpr int64_t kTextureBufferBytes = 4 * kTextureTexels;
// A bitmap row has at most 32,768 bytes: 10,922 pixels of 3 bytes.
inline constexpr int32_t kMaxPictureWidth = 32768 / 3;
// The most pixels a picture file may have before it is decoded.
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 24;

// A picture as the texture loader takes it.
struct TTexturePicture {
  int32_t Width = 0;
  int32_t Height = 0;
  // A 24-bit bitmap: the only kind a texture is made of. Rows is empty for any other.
  bool Is24Bit = false;
  // Height rows of Width pixels, top row first, 3 bytes each (red, green, blue), packed.
  DynArray<uint8_t> Rows;
};

struct TTextureSize {
  int32_t Width = 1;
  int32_t Height = 1;
  friend bool operator==(const TTextureSize&, const TTextureSize&) = default;
};

// The texture of a PicWidth x PicHeight picture: each side the least power
// of two that holds the picture's side, both halved (no side below 1) while
// the texture has more texels than the buffer, and each brought within
// MaxSide (GL's largest texture side; 0 or less for no such limit).
TTextureSize TextureSizeFor(int32_t PicWidth, int32_t PicHeight, int32_t MaxSide);

// Whether a picture of that size fits its texture unscaled.
bool FitsTexture(int32_t PicWidth, int32_t PicHeight, TTextureSize Size);

// Texels shared by the surface and the sky texture (kTextureBufferBytes).
DynArray<uint8_t>& TextureBuffer();

// Lays Picture into the first Size.Width x Size.Height texels of Buffer
// (grown to kTextureBufferBytes when shorter): its pixels opaque, every texel
// outside it opaque white. Throws BoundsError for a picture wider than
// kMaxPictureWidth, larger than the texture, whose rows do not hold its
// pixels, or for a texture larger than the buffer.
void FillTextureBuffer(const TTexturePicture& Picture, TTextureSize Size, DynArray<uint8_t>& Buffer);

}  // namespace plicorama
