/*
 * Turns a braid text into line segments, working through the crossings from left to right. The
 * text is parsed first, then a pixel grid is derived from the canvas size, and each column is
 * drawn on that grid. Painting order matters: which strand passes over is shown purely by what is
 * drawn last.
 */
#include "app/braid_diagram.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "platform/rounding.h"

namespace plicorama {

namespace {

using Ext = long double;

constexpr int kMargin = 10;

void SetPen(QPainter& Canvas, const QColor& Color, int Width) {
  Canvas.setPen(QPen(Color, Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A position beyond a mask's length counts as neither flipped nor bracketed.
bool HasEndCap(const BooleanArray& FlipMask, const BooleanArray& BracketMask, int32_t P) {
  const bool flipped = P < FlipMask.Length() && !FlipMask[P];
  const bool open = P < BracketMask.Length() && !BracketMask[P];
  return flipped && open;
}

}  // namespace

void DrawBraidSegment(QPainter& Canvas, double X1, double Y1, double X2, double Y2) {
  Canvas.drawLine(RoundToInt(X1), RoundToInt(Y1), RoundToInt(X2), RoundToInt(Y2));
}

void DrawBraidDiagram(const std::string& Text, const TFlipLetters& Flip, QPainter& Canvas, int Width, int Height) {
  IntegerArray gens, mults;
  BooleanArray flipMask, bracketMask;
  int32_t nCross = 0, nStrands = 0;
  bool parsed = true;
  try {
    ParseKnotText(Text, Flip, gens, mults, flipMask, bracketMask, nCross, nStrands);
  } catch (const std::exception&) {
    parsed = false;
  }

  // Frame and white background, as a rectangle whose right and bottom edges
  // lie one pixel inside Width and Height.
  Canvas.setRenderHint(QPainter::Antialiasing, false);
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.setBrush(Qt::white);
  Canvas.drawRect(0, 0, Width - 2, Height - 2);
  // Also guards the division by nCross below.
  if (!parsed || nCross == 0) return;

  const int32_t yBase = Height - kMargin;
  // With Width 420, Height 100, 4 crossings and 3 strands, w is 400 / 4 = 100 and h is 80 / 2 =
  // 40; w is then cut to 40, and the diagram fills 160 pixels from the left margin.
  int32_t w = RoundToInt(static_cast<Ext>(Width - 2 * kMargin) / nCross);
  const int32_t h = RoundToInt(static_cast<Ext>(Height - 2 * kMargin) / (nStrands - 1));
  w = std::min(w, h);  // columns are never wider than the strand spacing
  // Pixel rows count downwards, so higher strands get smaller values: with Height 100 and h = 40,
  // strands 1, 2 and 3 lie at 90, 50 and 10.
  const auto y = [&](int32_t Strand) { return static_cast<Ext>(yBase) - static_cast<Ext>(Strand - 1) * h; };

  const QColor red(255, 0, 0);
  SetPen(Canvas, red, 2);
  // The parser's arrays are read from index 1. The size of a generator names the lower of its two
  // strands, its sign which one passes over.
  for (int32_t j = 1; j <= nCross; ++j) {
    const int32_t g = std::abs(gens[j]);
    const int32_t m = mults[j];
    Ext xL = kMargin + static_cast<Ext>(j - 1) * w;
    Ext xR = xL + w;

    for (int32_t s = 1; s <= nStrands; ++s)
      if (s != g && s != g + 1) DrawBraidSegment(Canvas, xL, y(s), xR, y(s));

    if (j == 1 || j == nCross) {
      const Ext x = j == 1 ? xL : xR;
      for (int32_t p = 1; p <= nStrands - 1; ++p)
        if (HasEndCap(flipMask, bracketMask, p)) DrawBraidSegment(Canvas, x, y(p), x, y(p + 1));
    }

    if (m > 1) {
      // A tenth of the column, at most 3 pixels: 2 for a width of 20, 3 for 40. The stubs bridge
      // this inset, which sets a stack of twists apart from its neighbours.
      const Ext d = std::min<Ext>(RoundToInt((xR - xL) * 0.1L), 3);
      for (const int32_t s : {g, g + 1}) {
        DrawBraidSegment(Canvas, xL, y(s), xL + d, y(s));
        DrawBraidSegment(Canvas, xR, y(s), xR - d, y(s));
      }
      xL += d;
      xR -= d;
    } else if (m == 0) {
      // With m = 0 twists is 0 as well, so the loop below is skipped and never divides by it.
      DrawBraidSegment(Canvas, xL, y(g), xL, y(g + 1));
      DrawBraidSegment(Canvas, xR, y(g), xR, y(g + 1));
    }

    // More twists than the gap has pixels would draw nothing new.
    const Ext gap = y(g + 1) - y(g);
    // The gap is negative because y falls as strands rise, hence the absolute value. For a gap of
    // -40 and three twists the offsets are -13, -27 and -40; each twist starts at the row where
    // the previous one ended, as both use the same formula.
    const int32_t twists = std::min<int64_t>(m, std::abs(static_cast<int64_t>(gap)));
    for (int32_t k = 1; k <= twists; ++k) {
      const Ext y0 = y(g) + RoundToInt((k - 1) * gap / twists);
      const Ext y1 = y(g) + RoundToInt(k * gap / twists);
      const Ext dx = xR - xL;
      // Under line, the white gap along the over line, the over line.
      if (gens[j] > 0) {
        DrawBraidSegment(Canvas, xL, y1, xR, y0);
        SetPen(Canvas, Qt::white, 7);
        // The white stroke covers just the middle 60 percent, so the under line stays joined to
        // the column edges. Being 7 wide under a red line of 2, it leaves about 2.5 pixels clear
        // on either side.
        DrawBraidSegment(Canvas, xL + 0.2L * dx, y0 + 0.2L * (y1 - y0), xL + 0.8L * dx, y0 + 0.8L * (y1 - y0));
        SetPen(Canvas, red, 2);
        DrawBraidSegment(Canvas, xL, y0, xR, y1);
      } else {
        DrawBraidSegment(Canvas, xL, y0, xR, y1);
        SetPen(Canvas, Qt::white, 7);
        DrawBraidSegment(Canvas, xL + 0.2L * dx, y1 + 0.2L * (y0 - y1), xL + 0.8L * dx, y1 + 0.8L * (y0 - y1));
        SetPen(Canvas, red, 2);
        DrawBraidSegment(Canvas, xL, y1, xR, y0);
      }
    }
  }
}

}  // namespace plicorama
