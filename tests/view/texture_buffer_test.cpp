// Texture sizes and the texels laid into the shared buffer, without GL.
#include "view/texture_buffer.h"

#include <gtest/gtest.h>

#include "tests/support/test_pictures.h"
#include "view/builtin_pictures.h"

namespace plicorama {
namespace {

using testing::GradientPicture;

TEST(TextureBufferTest, TextureSizes) {
  struct TCase {
    int32_t W, H, MaxSide, TexW, TexH;
  };
  const TCase cases[] = {
      {64, 64, 16384, 64, 64},          // the built-in rail
      {512, 256, 16384, 512, 256},      // the built-in sky
      {100, 60, 16384, 128, 64},
      {1024, 1024, 16384, 1024, 1024},  // fills the buffer exactly
      {1, 1, 16384, 1, 1},
      {0, 0, 16384, 1, 1},
      {2048, 1024, 16384, 1024, 512},   // halved into the buffer
      {4096, 4096, 16384, 1024, 1024},
      {3000, 1000, 16384, 2048, 512},
      {1, 1048577, 0, 1, 1048576},      // a side of 1 is never halved to 0
      {1, 1048577, 16384, 1, 16384},    // and each side within GL's largest
      {2, 40000, 16384, 2, 16384},
      {10922, 96, 16384, 8192, 64},
      {10922, 96, 4096, 4096, 64},
      {300, 300, 200, 128, 128},        // a largest side that is no power of two
  };
  for (const TCase& c : cases) {
    const TTextureSize s = TextureSizeFor(c.W, c.H, c.MaxSide);
    EXPECT_EQ(s, (TTextureSize{c.TexW, c.TexH})) << c.W << " x " << c.H << " with largest side " << c.MaxSide
                                                  << " gave " << s.Width << " x " << s.Height;
    EXPECT_LE(int64_t{s.Width} * s.Height, kTextureTexels);
  }
  EXPECT_TRUE(FitsTexture(100, 60, {128, 64}));
  EXPECT_FALSE(FitsTexture(2048, 1024, {1024, 512}));
  EXPECT_FALSE(FitsTexture(2, 40000, {2, 16384}));
}

TEST(TextureBufferTest, APictureFillsItsCornerRowsTopFirstAndWhiteLiesAroundIt) {
  DynArray<uint8_t> buffer(kTextureBufferBytes);
  // What an earlier picture left in the buffer must not show.
  for (uint8_t& b : buffer) b = 99;
  const TTexturePicture p = GradientPicture(100, 60);
  const TTextureSize size = TextureSizeFor(100, 60, 0);
  FillTextureBuffer(p, size, buffer);
  const auto texel = [&](int32_t X, int32_t Y, int c) { return buffer[4 * (int64_t{size.Width} * Y + X) + c]; };
  for (const auto& [x, y] : {std::pair{0, 0}, {99, 0}, {0, 59}, {99, 59}, {37, 21}}) {
    EXPECT_EQ(texel(x, y, 0), x) << x << "," << y;
    EXPECT_EQ(texel(x, y, 1), y) << x << "," << y;
    EXPECT_EQ(texel(x, y, 2), 7);
    EXPECT_EQ(texel(x, y, 3), 255);
  }
  for (int32_t y = 0; y < size.Height; ++y)
    for (int32_t x = 0; x < size.Width; ++x) {
      if (x < 100 && y < 60) continue;
      for (int c = 0; c < 4; ++c) ASSERT_EQ(texel(x, y, c), 255) << "padding at " << x << "," << y;
    }
  // Past the texture the buffer is not touched.
  EXPECT_EQ(buffer[4 * int64_t{size.Width} * size.Height], 99);

  // A short buffer grows to the whole buffer first.
  DynArray<uint8_t> empty;
  FillTextureBuffer(GradientPicture(1, 1), {1, 1}, empty);
  EXPECT_EQ(empty.Length(), kTextureBufferBytes);
}

TEST(TextureBufferTest, PicturesThatCannotBeLaidInRaiseTheBoundsError) {
  DynArray<uint8_t> buffer;
  EXPECT_THROW(FillTextureBuffer(GradientPicture(2048, 1024), {1024, 512}, buffer), BoundsError) << "larger than its texture";
  EXPECT_THROW(FillTextureBuffer(GradientPicture(10923, 1), {16384, 1}, buffer), BoundsError) << "a row over 32768 bytes";
  EXPECT_THROW(FillTextureBuffer(GradientPicture(2048, 1024), {2048, 1024}, buffer), BoundsError) << "beyond the buffer";
  TTexturePicture shortRows = GradientPicture(8, 8);
  shortRows.Rows.SetLength(3 * 8 * 7);
  EXPECT_THROW(FillTextureBuffer(shortRows, {8, 8}, buffer), BoundsError) << "rows missing";
}

TEST(TextureBufferTest, TheBuiltInPicturesAre24BitPowersOfTwo) {
  for (const TTexturePicture& p : {RailPicture(), SkyPicture()}) {
    EXPECT_TRUE(p.Is24Bit);
    const TTextureSize s = TextureSizeFor(p.Width, p.Height, 16384);
    EXPECT_EQ(s, (TTextureSize{p.Width, p.Height})) << "extents 1";
    EXPECT_EQ(p.Rows.Length(), 3 * p.Width * p.Height);
  }
  const TTexturePicture rail = RailPicture();
  EXPECT_EQ(rail.Width, 64);
  EXPECT_EQ(rail.Height, 64);
  // White edge columns: beyond the band the surface keeps its colour.
  for (int32_t y = 0; y < 64; ++y)
    for (const int32_t x : {0, 63})
      for (int c = 0; c < 3; ++c) ASSERT_EQ(rail.Rows[3 * (64 * y + x) + c], 255) << x << "," << y;
  const TTexturePicture sky = SkyPicture();
  EXPECT_EQ(sky.Width, 512);
  EXPECT_EQ(sky.Height, 256);
  // Blue over the top, the ground below.
  EXPECT_GT(sky.Rows[2], sky.Rows[0]);
  const int64_t bottom = 3 * (int64_t{512} * 255);
  EXPECT_GT(sky.Rows[bottom + 1], sky.Rows[bottom + 2]);
}

}  // namespace
}  // namespace plicorama
