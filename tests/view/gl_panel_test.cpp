// The panel's events and frames, with handlers that only record.
#include "view/gl_panel.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cfenv>
#include <cmath>
#include <string>
#include <vector>

namespace plicorama {
namespace {

// How long to wait for a frame or a window before giving up (a slow,
// sanitized build on a busy machine needs far less).
constexpr int kPatience = 30000;

// The handlers write to log_ and each frame shown adds to swaps_, so a test can tell drawing from
// showing. Neither happens before the panel is shown, which each test does for itself.
class GLPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel_.resize(120, 90);
    panel_.OnGLInit = [this](TGLPanel&) { log_.push_back("GLInit"); };
    panel_.OnResize = [this](TGLPanel&) { log_.push_back("Resize"); };
    panel_.OnRedraw = [this](TGLPanel&) {
      log_.push_back("Redraw");
      glClearColor(0, 0, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    };
    QObject::connect(&panel_, &QOpenGLWidget::frameSwapped, [this] { ++swaps_; });
  }

  // The events from the first GLInit on.
  std::vector<std::string> SinceGLInit() const {
    // A resize may be logged before the context exists. Cutting there puts GLInit at index 0, so
    // the order after it can be checked by index.
    for (size_t i = 0; i < log_.size(); ++i)
      if (log_[i] == "GLInit") return {log_.begin() + static_cast<long>(i), log_.end()};
    return {};
  }
  int Count(const std::string& Event) const {
    int n = 0;
    for (const auto& e : log_) n += e == Event;
    return n;
  }
  // An exposed window need not have shown a frame yet, so this also waits for the first swap.
  void ShowAndWaitForTheFirstFrame() {
    panel_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel_, kPatience));
    ASSERT_TRUE(QTest::qWaitFor([this] { return swaps_ > 0; }, kPatience));
  }
  // N is a total since the test began, because swaps_ is not set back; callers pass the count they
  // noted plus one.
  void WaitForSwaps(int N) {
    EXPECT_TRUE(QTest::qWaitFor([this, N] { return swaps_ >= N; }, kPatience)) << "no frame shown";
  }

  TGLPanel panel_;
  std::vector<std::string> log_;
  int swaps_ = 0;
};

TEST_F(GLPanelTest, TheFirstPaintCreatesTheContextThenResizesAndDraws) {
  // Before the first paint a redraw does nothing at all.
  panel_.Redraw();
  EXPECT_FALSE(panel_.ContextReady());
  EXPECT_EQ(Count("Redraw"), 0);
  EXPECT_EQ(Count("GLInit"), 0);
  DynArray<uint8_t> pixels;
  EXPECT_THROW(panel_.ReadPixels(0, 0, 1, 1, pixels), RangeError);

  ShowAndWaitForTheFirstFrame();
  EXPECT_TRUE(panel_.ContextReady());
  EXPECT_EQ(Count("GLInit"), 1);
  const std::vector<std::string> order = SinceGLInit();
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[1], "Resize");
  EXPECT_EQ(order[2], "Redraw");

  // The frame is the panel's own framebuffer, read back whole.
  panel_.ReadPixels(0, 0, panel_.PixelWidth(), panel_.PixelHeight(), pixels);
  // Three bytes a pixel without padding between rows. The first pixel must be the blue that the
  // handler clears to.
  ASSERT_EQ(pixels.Length(), panel_.PixelWidth() * panel_.PixelHeight() * 3);
  EXPECT_EQ(pixels[0], 0);
  EXPECT_EQ(pixels[2], 255);
  // Starting at column 1 with the full width reaches one pixel past the right edge.
  EXPECT_THROW(panel_.ReadPixels(1, 0, panel_.PixelWidth(), 1, pixels), RangeError);
}

TEST_F(GLPanelTest, EveryLaterPaintDrawsOnceAndShowsOnce) {
  ShowAndWaitForTheFirstFrame();
  // Lets events left over from showing the window run first, so that they are not counted below.
  QTest::qWait(0);
  log_.clear();
  const int before = swaps_;
  panel_.update();
  WaitForSwaps(before + 1);
  EXPECT_EQ(Count("Redraw"), 1);
  EXPECT_EQ(Count("GLInit"), 0);
}

TEST_F(GLPanelTest, RedrawShowsItsFrameOnlyWithSwapBB) {
  ShowAndWaitForTheFirstFrame();
  QTest::qWait(0);
  log_.clear();
  int before = swaps_;

  panel_.SwapBB = false;
  panel_.Redraw();
  EXPECT_EQ(Count("Redraw"), 1) << "Redraw draws at once";
  // Gives a swap that was wrongly requested two rounds of the event loop to arrive.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(swaps_, before) << "a frame was shown without SwapBB";

  panel_.SwapBB = true;
  panel_.Redraw();
  EXPECT_EQ(Count("Redraw"), 2);
  // The swap must show the frame Redraw has already drawn, so the count stays at 2.
  WaitForSwaps(before + 1);
  EXPECT_EQ(Count("Redraw"), 2) << "showing the frame drew another";
}

TEST_F(GLPanelTest, AFrameRunsWithFloatingPointExceptionsMasked) {
  ShowAndWaitForTheFirstFrame();
  // volatile keeps the compiler from working out the division in advance; it has to run inside the
  // frame.
  volatile double zero = 0;
  double inside = 0;
  panel_.OnRedraw = [&](TGLPanel&) { inside = 1 / zero; };
  // Old flags are cleared first, so any flag found afterwards was left by the frame.
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_DIVBYZERO);
  panel_.Redraw();  // would die of SIGFPE unmasked
  // Mask and flags are read right after the frame, then the traps are switched off before the
  // checks do any arithmetic of their own.
  const int enabled = fegetexcept();
  const int pending = fetestexcept(FE_ALL_EXCEPT);
  fedisableexcept(FE_ALL_EXCEPT);
  EXPECT_TRUE(std::isinf(inside));
  EXPECT_NE(enabled & FE_DIVBYZERO, 0) << "the caller's exception mask was not restored";
  EXPECT_EQ(pending, 0) << "the frame left exception flags pending";
}

TEST_F(GLPanelTest, AnErrorOfARedrawReachesTheCallerAfterTheFrame) {
  ShowAndWaitForTheFirstFrame();
  QTest::qWait(0);
  const int before = swaps_;
  // The handler throws in the middle of the frame. Redraw must still finish and show that frame,
  // and only then pass the error on.
  panel_.OnRedraw = [](TGLPanel&) { throw BoundsError(20, 0, 14); };
  EXPECT_THROW(panel_.Redraw(), BoundsError);
  WaitForSwaps(before + 1);
}

}  // namespace
}  // namespace plicorama
