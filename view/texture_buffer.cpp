/*
 * Chooses power-of-two texture sizes and copies three-byte picture rows into a four-byte texel
 * buffer. A size from TextureSizeFor can be smaller than the picture, so FitsTexture has to hold
 * before FillTextureBuffer is called, which otherwise throws. The picture lands at the start of
 * the buffer's rows and the rest is padded.
 */
#include "view/texture_buffer.h"

#include <algorithm>
#include <string>

#include "platform/checked_int.h"

namespace plicorama {

namespace {

// The least power of two not below Side (1 for a side of 0 or less).
int64_t PowerOfTwoAtLeast(int64_t Side) {
  // Doubling from 1 gives 8 for a side of 5 and leaves 8 at 8.
  int64_t t = 1;
  while (t < Side) t *= 2;
  return t;
}

// The start of the Length bytes of Array from Start on, both ends checked.
uint8_t* CheckedSpan(DynArray<uint8_t>& Array, int64_t Start, int64_t Length) {
  // An empty span may start past the end of the array, so it is answered before any element is
  // indexed.
  if (Length <= 0) return nullptr;
  (void)Array[CheckedAdd(Start, Length) - 1];
  return &Array[Start];
}
const uint8_t* CheckedSpan(const DynArray<uint8_t>& Array, int64_t Start, int64_t Length) {
  if (Length <= 0) return nullptr;
  (void)Array[CheckedAdd(Start, Length) - 1];
  return &Array[Start];
}

}  // namespace

TTextureSize TextureSizeFor(int32_t PicWidth, int32_t PicHeight, int32_t MaxSide) {
  int64_t w = PowerOfTwoAtLeast(PicWidth), h = PowerOfTwoAtLeast(PicHeight);
  // Halving both sides keeps them powers of two and keeps their ratio until one reaches 1, where
  // it stays.
  while (w * h > kTextureTexels) {
    w = std::max<int64_t>(1, w / 2);
    h = std::max<int64_t>(1, h / 2);
  }
  if (MaxSide > 0) {
    // The largest power of two GL takes.
    int64_t max = 1;
    while (max * 2 <= MaxSide) max *= 2;
    // The sides are limited separately: a MaxSide of 3000 gives 2048, which turns 4096 x 512 into
    // 2048 x 512.
    w = std::min(w, max);
    h = std::min(h, max);
  }
  return {static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

bool FitsTexture(int32_t PicWidth, int32_t PicHeight, TTextureSize Size) {
  return PicWidth <= Size.Width && PicHeight <= Size.Height;
}

DynArray<uint8_t>& TextureBuffer() {
  // One buffer for all callers, kept until the program ends; its content lasts only until the next
  // fill.
  static DynArray<uint8_t> buffer;
  return buffer;
}

void FillTextureBuffer(const TTexturePicture& Picture, TTextureSize Size, DynArray<uint8_t>& Buffer) {
  const int64_t pw = Picture.Width, ph = Picture.Height, tw = Size.Width, th = Size.Height;
  if (pw > kMaxPictureWidth)
    throw BoundsError("A bitmap row of " + std::to_string(CheckedMul<int64_t>(pw, 3)) +
                      " bytes is longer than 32768 bytes");
  if (pw < 0 || ph < 0 || !FitsTexture(Picture.Width, Picture.Height, Size))
    throw BoundsError("A picture of " + std::to_string(pw) + " x " + std::to_string(ph) +
                      " pixels does not fit a texture of " + std::to_string(tw) + " x " + std::to_string(th));
  // Rows are packed without padding: 5 x 2 pixels must be exactly 30 bytes.
  if (Picture.Rows.Length() != CheckedMul<int64_t>(CheckedMul<int64_t>(pw, ph), 3))
    throw BoundsError("The rows of a " + std::to_string(pw) + " x " + std::to_string(ph) +
                      " picture hold " + std::to_string(Picture.Rows.Length()) + " bytes");
  if (CheckedMul<int64_t>(tw, th) > kTextureTexels)
    throw BoundsError("A texture of " + std::to_string(tw) + " x " + std::to_string(th) +
                      " texels is larger than the texture buffer");
  if (Buffer.Length() < kTextureBufferBytes) Buffer.SetLength(kTextureBufferBytes);

  for (int64_t y = 0; y < th; ++y) {
    // Texel (x, y) starts at byte 4 * (tw * y + x), so in a texture 8 wide (2, 1) is at byte 40.
    uint8_t* row = CheckedSpan(Buffer, 4 * tw * y, 4 * tw);
    // Rows below the picture have nothing inside: pixels is then null and never read, and the
    // whole row is padding.
    const int64_t inside = y < ph ? pw : 0;
    const uint8_t* pixels = CheckedSpan(Picture.Rows, 3 * pw * y, 3 * inside);
    for (int64_t x = 0; x < inside; ++x) {
      row[4 * x] = pixels[3 * x];
      row[4 * x + 1] = pixels[3 * x + 1];
      row[4 * x + 2] = pixels[3 * x + 2];
      row[4 * x + 3] = 255;
    }
    // Beside and below the picture: the border colour, not what the buffer
    // held from the last picture.
    std::fill(row + 4 * inside, row + 4 * tw, uint8_t{255});
  }
}

}  // namespace plicorama
