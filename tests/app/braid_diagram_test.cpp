// The braid diagram painted into a picture of the paint box's size.
#include "app/braid_diagram.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>

#include "tests/app/window_fixture.h"

namespace plicorama::testing {
namespace {

constexpr int kW = 207, kH = 97;

QImage Diagram(const std::string& Text, const TFlipLetters& Flip = {}) {
  QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter canvas(&image);
  DrawBraidDiagram(Text, Flip, canvas, kW, kH);
  // Painting has to end before the image is returned, since the painter works on it until then.
  canvas.end();
  return image;
}

bool IsRed(QRgb C) { return qRed(C) > 200 && qGreen(C) < 80 && qBlue(C) < 80; }
// Only pure white passes, while IsRed takes a range of shades; even a faint trace of a stroke
// therefore fails a WhiteAt test.
bool IsWhite(QRgb C) { return qRed(C) == 255 && qGreen(C) == 255 && qBlue(C) == 255; }

// Red within one pixel of (X, Y).
bool RedNear(const QImage& I, double X, double Y) {
  // The block of 3 by 3 pixels absorbs rounding differences in where a line lands, and the valid
  // test skips points outside the image.
  const int x = static_cast<int>(std::lround(X)), y = static_cast<int>(std::lround(Y));
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (I.valid(x + dx, y + dy) && IsRed(I.pixel(x + dx, y + dy))) return true;
  return false;
}

// Looks at a single pixel and does not check the range, so the point must lie inside the image.
bool WhiteAt(const QImage& I, double X, double Y) {
  return IsWhite(I.pixel(static_cast<int>(std::lround(X)), static_cast<int>(std::lround(Y))));
}

TEST(BraidDiagramTest, ATrefoilShowsThreeCrossingsWithTheUnderStrandBroken) {
  const QImage d = Diagram("AAA");
  // Columns of Round(187 / 3) = 62 from x = 10; strands at y = 87 and 10.
  for (int c = 0; c < 3; ++c) {
    // The left edges are 10, 72 and 134.
    const double xL = 10 + 62 * c;
    EXPECT_TRUE(RedNear(d, xL + 31, 48)) << "crossing " << c;
    // The under strand rises from (xL, 10) to (xL + 62, 87): drawn far from
    // the crossing, broken beside it, where the over strand passes.
    const auto under = [&](double t) { return std::pair(xL + 62 * t, 10 + 77 * t); };
    EXPECT_TRUE(RedNear(d, under(0.1).first, under(0.1).second)) << c;
    // At t = 0.475 the point is 1.55 pixels left of the crossing's centre and 1.9 above it; 0.525
    // is its mirror image below.
    EXPECT_TRUE(WhiteAt(d, under(0.475).first, under(0.475).second)) << c;
    EXPECT_TRUE(WhiteAt(d, under(0.525).first, under(0.525).second)) << c;
  }
  // Three columns of 62 end at x = 196, four pixels before this point.
  EXPECT_TRUE(WhiteAt(d, 200, 48)) << "the diagram ends before the right edge";
}

TEST(BraidDiagramTest, StrandsStayStraightBesideTheCrossingsOfOtherPositions) {
  // "AbAb": columns 10..48, 48..86, ...; strands at y = 87, 49 and 11.
  const QImage d = Diagram("AbAb");
  // "A" crosses the strands at 87 and 49, so the one at 11 runs straight through the first column,
  // whose middle is 29. "b" crosses the upper two, which leaves the bottom strand straight at 67.
  EXPECT_TRUE(RedNear(d, 29, 11));
  EXPECT_TRUE(RedNear(d, 67, 87));
  // Four columns of 38 end at x = 162.
  EXPECT_TRUE(WhiteAt(d, 185, 49));
  EXPECT_TRUE(WhiteAt(d, 10, 68)) << "no end caps without flipped positions";
}

TEST(BraidDiagramTest, MultiplicitiesAreStackedTwistsBetweenStubs) {
  const QImage d = Diagram("A2A2A2");
  for (int c = 0; c < 3; ++c) {
    const double xL = 10 + 62 * c, xR = xL + 62;
    for (const double y : {87.0, 10.0}) {
      // One pixel inside each column edge, on the two outer strand lines, is where the stubs are
      // looked for.
      EXPECT_TRUE(RedNear(d, xL + 1, y)) << c;
      EXPECT_TRUE(RedNear(d, xR - 1, y)) << c;
    }
    // Two twists, between y = 87 and 49 and between 49 and 10.
    EXPECT_TRUE(RedNear(d, (xL + xR) / 2, 68)) << c;
    EXPECT_TRUE(RedNear(d, (xL + xR) / 2, 29.5)) << c;
    // Between the two stacked twists the strands are out at the sides, so the middle of the column
    // is empty here.
    EXPECT_TRUE(WhiteAt(d, (xL + xR) / 2, 49)) << c;
  }
}

TEST(BraidDiagramTest, AnEvenTwistSequenceClosesWithJoinsAndEndCaps) {
  IntegerArray gens, mults;
  BooleanArray flip, bracket;
  int32_t n = 0, strands = 0;
  // The expected coordinates below are worked out from the parser's own count of crossings and
  // strands, not from fixed numbers.
  ParseKnotText("3 2", {}, gens, mults, flip, bracket, n, strands);
  ASSERT_EQ(mults[n], 0) << "the closing crossing";
  const QImage d = Diagram("3 2");
  // A column is never wider than the gap between two strands.
  const int w = std::min<int>(std::lround(187.0 / n), std::lround(77.0 / (strands - 1)));
  const double h = std::nearbyint(77.0 / (strands - 1));
  // Strand 1 lies at the bottom, y = 87, and each further strand is h higher.
  const auto y = [&](int s) { return 87 - (s - 1) * h; };
  // The sign is dropped, as only the position decides which strands are joined.
  const int g = std::abs(gens[n]);
  const double xL = 10 + (n - 1) * w, xR = xL + w;
  // Halfway between the two strands a crossing would be red in the middle of the column. Red at
  // its left and right edges instead shows the two joins.
  EXPECT_TRUE(RedNear(d, xL, (y(g) + y(g + 1)) / 2));
  EXPECT_TRUE(RedNear(d, xR, (y(g) + y(g + 1)) / 2));
  // End caps join strands 2 and 3 at both ends.
  EXPECT_TRUE(RedNear(d, 10, (y(2) + y(3)) / 2));
  EXPECT_TRUE(RedNear(d, xR, (y(2) + y(3)) / 2));
}

TEST(BraidDiagramTest, FlipLettersInBracketsGiveEndCapsAtBothEnds) {
  TFlipLetters flip;
  flip.Checked = true;
  flip.Letters = "[A]";
  const QImage d = Diagram("AbAb", flip);
  // Halfway between the strands at 87 and 49. The same point is white for "AbAb" without flip
  // letters, so the red comes from the cap.
  EXPECT_TRUE(RedNear(d, 10, 68));
  EXPECT_TRUE(RedNear(d, 162, 68));
}

TEST(BraidDiagramTest, NoKnotOrAKnotTheParserRejectsGivesTheFrameOnly) {
  // The last text's multiplicity, 9999999999, does not fit a 32-bit integer.
  for (const std::string text : {"", "999 1", "A9999999999"}) {
    const QImage d = Diagram(text);
    int marked = 0;
    // The scan stops just inside the frame lines at x = 205 and y = 95, which are tested
    // separately below.
    for (int y = 1; y < kH - 2; ++y)
      for (int x = 1; x < kW - 2; ++x) marked += !IsWhite(d.pixel(x, y));
    EXPECT_EQ(marked, 0) << '"' << text << '"';
    EXPECT_EQ(d.pixel(0, 48), qRgb(0, 0, 0)) << text;
    EXPECT_EQ(d.pixel(kW - 2, 48), qRgb(0, 0, 0)) << text;
    EXPECT_EQ(d.pixel(100, kH - 2), qRgb(0, 0, 0)) << text;
  }
}

TEST(BraidDiagramTest, NoMoreTwistsAreDrawnThanTheGapHasPixels) {
  // The gap between the two strands is 77 pixels.
  EXPECT_EQ(Diagram("A99999999"), Diagram("A77"));
  // Shows that the limit is not below 77: one twist fewer still changes the picture.
  EXPECT_NE(Diagram("A76"), Diagram("A77"));
}

using BraidDiagramWindowTest = WindowTest;

TEST_F(BraidDiagramWindowTest, ThePaintBoxPaintsTheEditsTextAndAParseErrorOpensNoBox) {
  TForm1& w = Main();
  w.ed_braid->setText("AAA");
  // Converted to the format Diagram uses, so that the comparison is about pixels. It also needs
  // the paint box to be kW by kH.
  QImage shown = w.pb_braid->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, Diagram("AAA"));
  w.ed_braid->setText("999 1");
  shown = w.pb_braid->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // An empty text gives the bare frame, which is what a rejected knot must show.
  EXPECT_EQ(shown, Diagram(""));
  EXPECT_TRUE(dialogs_.Errors.empty());
}

}  // namespace
}  // namespace plicorama::testing
