// The braid diagram under the braid edit box: one horizontal line per strand
// (strand 1 at the bottom), one column per crossing from left to right, the
// strand passing under broken by a white gap, multiplicities as stacked
// twists, flipped positions as end caps, a zero crossing as two joins.
#pragma once

#include <string>

#include "knots/knot_text.h"

class QPainter;

namespace plicorama {

// Draws the diagram of Text on Canvas, Width x Height pixels: a black frame
// on white, then the strands in red. A text the parser rejects gets the frame
// only; the rebuild reports it. A column shows at most as many twists as the
// gap between its two strands has pixels.
void DrawBraidDiagram(const std::string& Text, const TFlipLetters& Flip, QPainter& Canvas, int Width, int Height);

// A line with the canvas's pen between the rounded end points (halves to even).
void DrawBraidSegment(QPainter& Canvas, double X1, double Y1, double X2, double Y2);

}  // namespace plicorama
