// Image export from a real OpenGL panel: the default knot "AbAb" at start-up
// settings, exported in tiles and compared with one frame of the whole size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>
#include <cstdlib>

#include "export/image_export.h"
#include "layout/home_view.h"
#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "tests/view/gl_test_support.h"
#include "tests/view/startup_controls.h"
#include "view/camera.h"
#include "view/scene.h"
#include "view/view_state.h"

namespace plicorama {
namespace {

constexpr int kPatience = testing::kGLPatience;

using testing::ReadFrame;
using testing::StartupControls;
using testing::TFrame;
using testing::TRgb;

// Events are handled as the main window's loop would; the program is not ending.
struct TQtPump : TMessagePump {
  void ProcessMessages() override { QCoreApplication::processEvents(); }
  bool Terminating() const override { return false; }
};

TRgb PictureAt(const TBitmap24& P, int X, int Y) {
  const int64_t i = (int64_t{Y} * P.Width + X) * 3;
  return {P.Pixels[i + 2], P.Pixels[i + 1], P.Pixels[i]};
}

int Difference(const TRgb& A, const TRgb& B) {
  return std::max({std::abs(A.R - B.R), std::abs(A.G - B.G), std::abs(A.B - B.B)});
}

class ExportGLTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SmoothedMode = false;
    settings_ = ParamsFromControls(StartupControls(), TParamsState{});
    BuildSurface("AbAb", surface_, settings_, TBuildControls{});
    ResetView(SurfaceCenter, View);
    panel_ = new TGLPanel;
    panel_->resize(403, 302);
    panel_->OnGLInit = [](TGLPanel& p) { InitSceneGL(p.PixelWidth(), p.PixelHeight()); };
    panel_->OnResize = [](TGLPanel& p) { InvalidateScene(p); };
    panel_->OnRedraw = [](TGLPanel& p) {
      RedrawScene(p.PixelWidth(), p.PixelHeight(), surface_, settings_, view_,
                  [](TParams& s) { s = ParamsFromControls(StartupControls(), TParamsState{}); });
    };
    QObject::connect(panel_, &QOpenGLWidget::frameSwapped, [] { ++swaps_; });
    ASSERT_TRUE(testing::ShowAndWaitForContext(*panel_));
  }
  static void TearDownTestSuite() {
    delete panel_;
    panel_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(panel_, nullptr);
    view_ = TViewControls{};
  }

  // The panel at W x H, with a frame of that size shown.
  static void ResizePanel(int W, int H) {
    panel_->resize(W, H);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel_->PixelWidth() == W && panel_->PixelHeight() == H; }, kPatience));
    const int shown = swaps_;
    InvalidateScene(*panel_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return swaps_ > shown; }, kPatience));
  }
  static TBitmap24 Export(int32_t Scale, int32_t Samples) {
    TExportControls c;
    c.ud_imgscale = Scale;
    c.ud_antialias = Samples;
    TQtPump pump;
    return RenderExportBitmap(*panel_, pump, c);
  }

  static inline TGLPanel* panel_ = nullptr;
  static inline TSeiffert surface_;
  static inline TParams settings_;
  static inline TViewControls view_;
  static inline int swaps_ = 0;
};

TEST_F(ExportGLTest, TwoByTwoTilesMatchOneFrameOfTwiceTheSize) {
  ResizePanel(806, 604);
  const TFrame whole = ReadFrame(*panel_);
  ResizePanel(403, 302);
  const TBitmap24 p = Export(2, 1);
  ASSERT_EQ(p.Width, 800);
  ASSERT_EQ(p.Height, 600);

  // The picture is the big frame cut to its lower-left 800 x 600: equal but
  // for the odd pixel along edges, which rasterise a little differently.
  const auto differs = [&](int X, int Y) { return Difference(PictureAt(p, X, Y), whole.At(X, whole.H - 600 + Y)) > 24; };
  int wrong = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) wrong += differs(x, y);
  EXPECT_LT(wrong, 800 * 600 / 200) << "pixels unlike the single frame";
  // No seam stands out: along the tiles' joins no more pixels differ than along other lines.
  const auto column = [&](int X) {
    int n = 0;
    for (int y = 0; y < 600; ++y) n += differs(X, y);
    return n;
  };
  const auto row = [&](int Y) {
    int n = 0;
    for (int x = 0; x < 800; ++x) n += differs(x, Y);
    return n;
  };
  EXPECT_LE(column(399) + column(400), 12) << "the vertical seam";
  EXPECT_LE(row(299) + row(300), 16) << "the horizontal seam";
}

TEST_F(ExportGLTest, TheGradientRunsOnAcrossTileRows) {
  // 43 pixels high, of which 40 are read: a gradient placed at the tile
  // rows' thirds would jump at each join.
  view_.sh_background = PackColor(0, 0, 0);
  view_.sh_background2 = PackColor(255, 255, 255);
  ResizePanel(403, 43);
  const TBitmap24 p = Export(3, 1);
  ASSERT_EQ(p.Height, 120);
  int biggest = 0;
  for (int y = 1; y < p.Height; ++y) {
    const int step = PictureAt(p, 1, y).R - PictureAt(p, 1, y - 1).R;
    EXPECT_GE(step, 0) << "row " << y << ": the gradient brightens downwards";
    biggest = std::max(biggest, step);
  }
  EXPECT_LE(biggest, 4);
  // From the Scale 1 frame's top colour to its bottom one.
  ResizePanel(403, 43);
  const TFrame f = ReadFrame(*panel_);
  EXPECT_LE(Difference(PictureAt(p, 1, 0), f.At(1, 3)), 3);
  EXPECT_LE(Difference(PictureAt(p, 1, 119), f.At(1, 42)), 3);
}

TEST_F(ExportGLTest, AJitterOfOneMovesTheSceneOneOutputPixel) {
  // A sample at (JitterX, JitterY) = (1, -1) shows at frame pixel (x, y)
  // what the unjittered frame shows at (x - 1, y + 1), y counted upwards.
  ResizePanel(400, 300);
  const TFrame still = ReadFrame(*panel_);
  ImageScale = 1;
  SampleCount = 2;
  JitterX = 1;
  JitterY = -1;
  panel_->Redraw();
  const TFrame moved = ReadFrame(*panel_);
  ImageScale = 0;
  SampleCount = 1;
  JitterX = JitterY = 0;
  int same = 0, shiftedSame = 0;
  for (int y = 1; y < 299; ++y)
    for (int x = 1; x < 399; ++x) {
      // At() counts rows from the top: one row up is one row less.
      same += Difference(moved.At(x, y), still.At(x, y)) <= 2;
      shiftedSame += Difference(moved.At(x, y), still.At(x - 1, y - 1)) <= 2;
    }
  EXPECT_GT(shiftedSame, 398 * 298 * 99 / 100);
  EXPECT_LT(same, shiftedSame - 1000) << "the frame did not move";
}

}  // namespace
}  // namespace plicorama
