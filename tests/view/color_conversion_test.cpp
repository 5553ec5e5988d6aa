/*
 * Checks the way from a packed colour to its channels, on to OpenGL floats, and from a material
 * number to its back and front colours. Packed values keep red in the lowest byte, and the
 * expected values in all tests rest on that order.
 */
#include "view/color_conversion.h"

#include <gtest/gtest.h>

namespace plicorama {
namespace {

TEST(ColorConversion, ValuesUnpackIntoTheirChannels) {
  struct Case {
    TColorValue Value;
    TChannels Expected;
  };
  const Case cases[] = {
      {0xC0C0C0, {192, 192, 192}},
      {0, {0, 0, 0}},
      {0x60493E, {62, 73, 96}},
      {0xFFFFFF, {255, 255, 255}},
      {0x0000FF, {255, 0, 0}},   // red is the lowest byte
      {0xFF0000, {0, 0, 255}},
      // A negative value (a toolkit system colour) stays whole in red.
      {0x80000005, {static_cast<int32_t>(0x80000005), 0, 0}},
      {0xFFFFFFFF, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    // Starts from 7s so that a channel left unwritten shows up.
    TChannels got{7, 7, 7};
    UnpackColor(c.Value, got);
    EXPECT_EQ(got, c.Expected) << std::hex << c.Value;
  }
}

TEST(ColorConversion, PackingIsTheInverseOfUnpacking) {
  EXPECT_EQ(PackColor(62, 73, 96), 0x60493Eu);
  EXPECT_EQ(PackColor(207, 213, 224), 0xE0D5CFu);
  for (const TChannels c : {TChannels{0, 0, 0}, TChannels{1, 2, 3}, TChannels{255, 0, 128}, TChannels{255, 255, 255}}) {
    TChannels back;
    UnpackColor(PackColor(c.Red, c.Green, c.Blue), back);
    EXPECT_EQ(back, c);
  }
  // Blue is shifted by 16 bits: 40000 * 65536 = 2621440000 is beyond the signed 32-bit maximum of
  // 2147483647 and must throw, not wrap.
  EXPECT_THROW(PackColor(0, 0, 40000), OverflowError);
}

TEST(ColorConversion, GLColoursAreChannelsOver255WithTheAlpha) {
  const auto c = GLColorOf(PackColor(255, 0, 51), 0.08);
  EXPECT_FLOAT_EQ(c[0], 1.0f);
  EXPECT_FLOAT_EQ(c[1], 0.0f);
  EXPECT_FLOAT_EQ(c[2], 0.2f);
  EXPECT_FLOAT_EQ(c[3], 0.08f);
}

TEST(ColorConversion, FaceColoursPickBackAndFrontFromTheTable) {
  TParams p;
  // Gives each slot its own grey, so a colour taken from the wrong slot cannot match.
  for (int i = 0; i <= 14; ++i) p.Colors[i] = 0x010101u * static_cast<TColorValue>(i + 1);
  struct Case {
    int32_t M, Back, Front;
  };
  // Colours 0 to 2 have a pair, back at 2M and front at 2M + 1. The rows from 3 on use slot 2M for
  // both sides, so 7 ends at slot 14, and 8 would need slot 16.
  for (const Case c : {Case{0, 0, 1}, Case{1, 2, 3}, Case{2, 4, 5}, Case{3, 6, 6}, Case{5, 10, 10}, Case{7, 14, 14}}) {
    const TFaceColors f = FaceColors(c.M, p);
    EXPECT_EQ(f.BackIndex, c.Back) << "colour " << c.M;
    EXPECT_EQ(f.FrontIndex, c.Front) << "colour " << c.M;
    EXPECT_EQ(f.Back, p.Colors[c.Back]);
    EXPECT_EQ(f.Front, p.Colors[c.Front]);
  }
  for (const int32_t m : {8, 9, -1, 1 << 30}) EXPECT_ANY_THROW(FaceColors(m, p)) << "colour " << m;
  EXPECT_THROW(FaceColors(8, p), BoundsError);
}

TEST(ColorConversion, StartupSwatchesGiveTheTwoSidesOppositeColours) {
  const auto c = StartupSwatchColors();
  EXPECT_EQ(c[0], PackColor(240, 200, 150));
  EXPECT_EQ(c[1], PackColor(200, 120, 33));
  // Colour 1 is colour 0 with back and front exchanged.
  EXPECT_EQ(c[2], c[1]);
  EXPECT_EQ(c[3], c[0]);
  EXPECT_EQ(c[6], PackColor(252, 225, 118));
  EXPECT_EQ(c[10], PackColor(100, 100, 100));
  EXPECT_EQ(c[11], PackColor(200, 200, 200));
}

}  // namespace
}  // namespace plicorama
