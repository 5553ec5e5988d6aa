// The render loop and the image buttons on a frame source without GL.
#include "export/image_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/export/fake_panel.h"
#include "view/view_state.h"

namespace plicorama {
namespace {

namespace fs = std::filesystem;
using testing::DistinctColour;
using testing::TColour;
using testing::TFakePanel;

// Sets just four of the fields, so jitter, JPEG quality and the rest keep the defaults of
// TExportControls.
TExportControls Controls(int32_t Scale, int32_t Samples, int32_t Kind = kFilterBox, int32_t Blur = 100) {
  TExportControls c;
  c.ud_imgscale = Scale;
  c.ud_antialias = Samples;
  c.Filter.cb_filter = Kind;
  c.Filter.ud_blur = Blur;
  return c;
}

// Picture pixel (X, Y), Y from the top, as red, green, blue.
TColour PictureAt(const TBitmap24& P, int32_t X, int32_t Y) {
  // Rows are stored from the top without padding, three bytes a pixel in the order blue, green,
  // red, so red is at i + 2. The product is widened to 64 bits before it is multiplied, as an
  // int32_t index could overflow on a large picture.
  const int64_t i = (int64_t{Y} * P.Width + X) * 3;
  return {P.Pixels[i + 2], P.Pixels[i + 1], P.Pixels[i]};
}

// The export state and the ride state are globals, so a test that stopped halfway would alter the
// next one. They are reset on both sides of each test. ExpectStateRestored leaves ExportCancel
// out, because it may still be set after a cancelled render.
class ImageExportTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ExportBusy = ExportCancel = false;
    ImageScale = 0;
    SampleCount = 1;
    JitterX = JitterY = 0;
    Race = TRaceState{};
  }
  // The export state is what it is outside an export.
  static void ExpectStateRestored() {
    EXPECT_EQ(ImageScale, 0);
    EXPECT_EQ(SampleCount, 1);
    EXPECT_EQ(JitterX, 0);
    EXPECT_EQ(JitterY, 0);
    EXPECT_FALSE(ExportBusy);
  }
};

// Sides are rounded down to multiples of 4: 803 gives 800 and 602 gives 600. FramePixel reads the
// normal view drawn after the export, which works here because at Scale 1 the single tile starts
// at scene pixel (0, 0), as the normal view does.
TEST_F(ImageExportTest, OneSampleOfOneTileIsTheFrameCutToMultiplesOfFour) {
  TFakePanel panel(803, 602);
  const TBitmap24 p = RenderExportBitmap(panel, panel, Controls(1, 1));
  ASSERT_EQ(p.Width, 800);
  ASSERT_EQ(p.Height, 600);
  EXPECT_EQ(p.Pixels.Length(), 800 * 600 * 3);
  // The top row of the picture is frame row 599 from the bottom; the frame's
  // last three columns and top two rows are not part of it.
  for (int32_t y = 0; y < 600; y += 7)
    for (int32_t x = 0; x < 800; x += 3) ASSERT_EQ(PictureAt(p, x, y), panel.FramePixel(x, 599 - y)) << x << "," << y;
  // Scene pixel (0, 599) is red 0, green 599 % 256 = 87, blue 599 / 256 = 2, so the first byte
  // must be 2; with red first it would be 0.
  EXPECT_EQ(p.Pixels[0], DistinctColour(0, 599)[2]) << "bytes are blue, green, red";
  EXPECT_EQ(panel.ExportFrames, 1);
  EXPECT_EQ(panel.Frames, 2) << "the normal view is drawn again";
  ExpectStateRestored();
}

// Tile rows count from the bottom, so row 3 is the top of the picture and is drawn first.
TEST_F(ImageExportTest, TilesAreDrawnFromTheTopLeftAndPutInPlace) {
  TFakePanel panel(42, 31);  // tiles of 40 x 28
  std::vector<std::pair<int32_t, int32_t>> order;
  // Runs once for each frame read back, not for each frame drawn. Nine entries against 18 export
  // frames show that the extra drawing of each tile is not read.
  panel.OnRead = [&] { order.emplace_back(TileColumn, TileRow); };
  const TBitmap24 p = RenderExportBitmap(panel, panel, Controls(3, 1));
  ASSERT_EQ(p.Width, 120);
  ASSERT_EQ(p.Height, 84);
  const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 3}, {2, 3}, {3, 3}, {1, 2}, {2, 2},
                                                             {3, 2}, {1, 1}, {2, 1}, {3, 1}};
  EXPECT_EQ(order, expected);
  // DistinctColour repeats no colour at this size, so a tile put in the wrong place, or shifted by
  // one pixel, fails here. Picture row 0 is scene row 83.
  for (int32_t y = 0; y < p.Height; ++y)
    for (int32_t x = 0; x < p.Width; ++x) ASSERT_EQ(PictureAt(p, x, y), DistinctColour(x, 83 - y)) << x << "," << y;
  // With one sample per tile each tile is drawn once more before its sample.
  EXPECT_EQ(panel.ExportFrames, 18);
}

// Jitter and filtering cannot change a scene of one colour, so a deviation must come from the
// weighting. Pixels at the border are the critical ones, since part of their filter area lies
// outside the picture. The three channels differ, so that swapped bytes show too.
TEST_F(ImageExportTest, AUniformFrameStaysUniformBorderIncluded) {
  struct Case {
    int32_t Kind, Blur, Samples, Scale;
  };
  // The columns are Kind, Blur, Samples, Scale, while Controls takes Scale, Samples, Kind, Blur;
  // the call below reorders them.
  const Case cases[] = {{kFilterMitchell, 100, 3, 1}, {kFilterMitchell, 250, 2, 2}, {kFilterLanczos, 100, 2, 2},
                        {kFilterLanczos, 180, 4, 1},  {kFilterBSpline, 300, 1, 3},  {kFilterQuadratic, 100, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Kind) + " at " + std::to_string(c.Blur) + " %, N " + std::to_string(c.Samples) +
                 ", S " + std::to_string(c.Scale));
    TFakePanel panel(26, 17);
    panel.Scene = [](int32_t, int32_t) { return TColour{200, 100, 31}; };
    const TBitmap24 p = RenderExportBitmap(panel, panel, Controls(c.Scale, c.Samples, c.Kind, c.Blur));
    ASSERT_EQ(p.Width, 24 * c.Scale);
    int worst = 0;
    for (int32_t y = 0; y < p.Height; ++y)
      for (int32_t x = 0; x < p.Width; ++x) {
        const TColour q = PictureAt(p, x, y);
        // Keeps the largest error over all pixels and channels, so a failure gives one number
        // instead of one message per pixel. An error of 1 is allowed for rounding to bytes.
        worst = std::max({worst, std::abs(q[0] - 200), std::abs(q[1] - 100), std::abs(q[2] - 31)});
      }
    EXPECT_LE(worst, 1);
  }
}

// Anti-alias 3 means 3 x 3 = 9 samples, and events are handled once six are drawn; Anti-alias 2
// means 4 samples, too few to get there. The second click is made by calling ExportImage again
// from inside the first call.
TEST_F(ImageExportTest, ASecondClickCancelsAtTheSixthSampleButNotInAFourSampleExport) {
  TFakePanel panel(20, 20);
  // Selects the button whose caption the panel records, so it must be the one that starts the
  // export. The click that cancels comes from the other button.
  panel.Sender = TImageButton::Copy;
  // The second click arrives while the first export's events are handled.
  panel.OnMessages = [&] { ExportImage(TImageButton::Save, panel, panel); };
  panel.Controls = Controls(1, 3);
  ExportImage(TImageButton::Copy, panel, panel);
  EXPECT_EQ(panel.ExportFrames, 6);
  EXPECT_EQ(panel.Messages, 1);
  EXPECT_TRUE(panel.Clipboard.empty()) << "a cancelled export copies nothing";
  EXPECT_EQ(panel.CaptionsDuringExport, std::vector<std::string>(6, "Cancel"));
  EXPECT_EQ(panel.Captions[1], "Copy image");
  EXPECT_TRUE(panel.DialogFilters.empty()) << "the second click only cancels";
  ExpectStateRestored();

  // Messages is not set back, so its count of 1 below shows that no further events were handled.
  // The fixture is not reset either: a cancel left over from the first export would leave the
  // clipboard empty here.
  panel.ExportFrames = 0;
  panel.Controls = Controls(1, 2);
  ExportImage(TImageButton::Copy, panel, panel);
  EXPECT_EQ(panel.ExportFrames, 4);
  EXPECT_EQ(panel.Messages, 1) << "four samples have no message point";
  ASSERT_EQ(panel.Clipboard.size(), 1u);
  EXPECT_EQ(panel.Clipboard[0].Width, 20);
}

// A refusal must come before the first export frame and leave the globals as they were. Each case
// gets its own panel, so the frame count starts at 0.
TEST_F(ImageExportTest, EveryImpossibleExportIsRefusedBeforeAnyFrame) {
  struct Case {
    const char* Name;
    int32_t W, H;
    TExportControls Controls;
  };
  TExportControls lanczos = Controls(1, 2, kFilterLanczos, 685);
  TExportControls blurZero = Controls(1, 3, kFilterMitchell, 0);
  TExportControls jitter = Controls(1, 1);
  jitter.Filter.ud_jitter = 1000;
  // The row length in the second case is 540 x 21 x 3 = 34020 bytes. The 108 x 30000 panel at
  // Scale 100 gives rows of only 32400 bytes, but 3000000 of them; at three doubles a pixel that
  // is about 778 GB.
  const Case cases[] = {
      {"\"Lanczos\" at Blur 685 %: a tap radius of 21", 40, 40, lanczos},
      {"\"Scale\" 21 on a 540-pixel-wide view: rows of 34020 bytes", 540, 8, Controls(21, 1)},
      {"a panel under 4 pixels wide", 3, 40, Controls(1, 1)},
      {"a panel under 4 pixels high", 40, 2, Controls(2, 1)},
      {"an accumulation beyond any machine", 108, 30000, Controls(100, 1)},
      {"Blur 0: every weight 0", 40, 40, blurZero},
      {"\"Box\" at Blur 5 %, seed 0, Anti-alias 5", 40, 40, Controls(1, 5, kFilterBox, 5)},
      {"Anti-alias 1 with Jitter 1000 %", 40, 40, jitter},
      {"Scale 0", 40, 40, Controls(0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFakePanel panel(c.W, c.H);
    EXPECT_THROW(RenderExportBitmap(panel, panel, c.Controls), RangeError);
    EXPECT_EQ(panel.ExportFrames, 0);
    ExpectStateRestored();
  }
}

TEST_F(ImageExportTest, AResizeDuringTheRenderCancelsIt) {
  TFakePanel panel(40, 32);
  // Runs at the sixth sample, as in the cancel test. The panel is then 36 wide, and reading a
  // 40-pixel tile from it would throw RangeError, so the render has to notice the new size before
  // its next read.
  panel.OnMessages = [&] { panel.Resize(36, 32); };
  const TBitmap24 p = RenderExportBitmap(panel, panel, Controls(2, 3));
  EXPECT_TRUE(ExportCancel);
  // A cancelled render returns an empty picture and does not throw; callers tell it by the width
  // of 0.
  EXPECT_EQ(p.Width, 0);
  EXPECT_EQ(panel.ExportFrames, 6) << "no frame of the new size is read";
  ExpectStateRestored();
}

TEST_F(ImageExportTest, AFailedFrameEndsTheRenderWithTheStateRestored) {
  TFakePanel panel(40, 32);
  int reads = 0;
  // The third read fails after three export frames, and the normal view makes the fourth. Four
  // samples per tile need no extra drawing, so frames and reads run in step.
  panel.OnRead = [&] {
    if (++reads == 3) throw IOError("frame lost");
  };
  EXPECT_THROW(RenderExportBitmap(panel, panel, Controls(2, 2)), IOError);
  ExpectStateRestored();
  EXPECT_EQ(panel.Frames, 4) << "the normal view is drawn after the error";

  // Closing the window ends the render without that last frame.
  panel.Ending = true;
  panel.Frames = 0;
  panel.OnRead = nullptr;
  RenderExportBitmap(panel, panel, Controls(1, 1));
  EXPECT_EQ(panel.Frames, 1);
}

TEST_F(ImageExportTest, AccumulateTileChecksOneRectangleForEveryIndex) {
  // Each byte holds its own index, so a value read from the wrong place is recognisable.
  DynArray<uint8_t> source(4 * 3 * 3);  // 4 x 3 pixels
  for (int32_t i = 0; i < source.Length(); ++i) source[i] = static_cast<uint8_t>(i);
  // Boxes include both corners: 0..3 by 0..2 is 4 x 3 pixels.
  const TPixelBox sourceBox{0, 0, 3, 2};
  DynArray<double> target(6 * 5 * 3);  // box -1..4 x -1..3
  const TPixelBox targetBox{-1, -1, 4, 3};

  // The offsets say where the rectangle's lower left pixel goes in the target, and the last
  // argument is the weight. A weight of 0.5 is exact in binary, so the sums below can be compared
  // for equality.
  AccumulateTile(source, sourceBox, {1, 1, 2, 2}, target, targetBox, -1, 2, 0.5);
  // Source (1, 1) lands on target (-1, 2), (2, 2) on (0, 3).
  const auto at = [&](int32_t X, int32_t Y, int C) { return target[((Y + 1) * 6 + (X + 1)) * 3 + C]; };
  EXPECT_EQ(at(-1, 2, 0), source[(1 * 4 + 1) * 3] * 0.5);
  EXPECT_EQ(at(0, 3, 2), source[(2 * 4 + 2) * 3 + 2] * 0.5);
  // The source pixels (1, 1) to (2, 2) add up to 48 + 57 + 84 + 93 = 282, so the whole target must
  // hold 141. A stray addition elsewhere would raise the total.
  double sum = 0;
  for (double v : target) sum += v;
  double expected = 0;
  for (int32_t y = 1; y <= 2; ++y)
    for (int32_t x = 1; x <= 2; ++x)
      for (int c = 0; c < 3; ++c) expected += source[(y * 4 + x) * 3 + c] * 0.5;
  EXPECT_EQ(sum, expected) << "only the rectangle is added";

  struct Bad {
    const char* Name;
    TPixelBox Rect;
    int32_t OffX, OffY;
    int64_t TargetLength;
  };
  // In the third case rows 0..1 move to 3..4, while the target ends at row 3. In the last the
  // single pixel would fit, at index 21, yet the array is one short of the 6 x 5 x 3 = 90 its box
  // needs, and that alone must be refused.
  const Bad bad[] = {{"rectangle past the source's right edge", {2, 0, 4, 1}, 0, 0, 90},
                     {"rectangle below the source", {0, -1, 1, 0}, 0, 0, 90},
                     {"image past the target's top", {0, 0, 1, 1}, 0, 3, 90},
                     {"image left of the target", {0, 0, 1, 1}, -2, 0, 90},
                     {"target shorter than its box", {0, 0, 0, 0}, 0, 0, 89}};
  for (const Bad& b : bad) {
    DynArray<double> t(b.TargetLength);
    // All bounds have to be checked before the first addition; otherwise a refused call would
    // leave part of a tile in the accumulation.
    EXPECT_THROW(AccumulateTile(source, sourceBox, b.Rect, t, targetBox, b.OffX, b.OffY, 1), BoundsError) << b.Name;
    for (double v : t) ASSERT_EQ(v, 0) << b.Name << ": added before the check";
  }
}

// A dot in a folder name counts as well, so a name inside my.pictures is kept without an
// extension, and so is one that ends in a dot.
TEST(FileNames, EnsureExtensionLooksForADotInTheWholePath) {
  const std::pair<std::string, std::string> cases[] = {
      {"picture", "picture.jpg"},
      {"/home/me/picture", "/home/me/picture.jpg"},
      {"picture.png", "picture.png"},
      {"/home/me/my.pictures/picture", "/home/me/my.pictures/picture"},
      {"picture.", "picture."},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(EnsureExtension(name, "jpg"), expected) << name;
  EXPECT_EQ(EnsureExtension("knot", "obj"), "knot.obj");
}

TEST(FileNames, ConfirmOverwriteAsksOnlyForAnExistingFile) {
  const fs::path dir = fs::path(::testing::TempDir()) / "confirm_overwrite";
  fs::create_directories(dir);
  const std::string existing = (dir / "old.bmp").string();
  // The temporary stream is closed at the end of the statement, so the file is on disk before the
  // first question.
  std::ofstream(existing) << "x";
  TFakePanel asker(4, 4);

  EXPECT_TRUE(ConfirmOverwrite((dir / "new.bmp").string(), asker));
  EXPECT_TRUE(asker.Questions.empty());

  asker.AnswerYes = false;
  EXPECT_FALSE(ConfirmOverwrite(existing, asker));
  asker.AnswerYes = true;
  EXPECT_TRUE(ConfirmOverwrite(existing, asker));
  ASSERT_EQ(asker.Questions.size(), 2u);
  EXPECT_EQ(asker.Questions[0], "File " + existing + " already exists. Overwrite?");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace plicorama
