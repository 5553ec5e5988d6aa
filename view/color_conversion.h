// Colour values and their channels, the global alpha of every GL colour, and
// the colours the swatches get at start-up. No GL here: view/gl_colors.h
// hands these colours to OpenGL.
#pragma once

#include <array>
#include <cstdint>

#include "layout/params.h"
#include "platform/checked_array.h"

namespace plicorama {

// The three channels of a colour value, 0..255 for a value with a zero top byte.
struct TChannels {
  int32_t Red = 0;
  int32_t Green = 0;
  int32_t Blue = 0;
  friend bool operator==(const TChannels&, const TChannels&) = default;
};

// Alpha of every colour set through SetGLColor: 1, except during the pass
// that draws the hidden parts of the link tubes.
extern double ColorAlpha;

// Red + 256 * Green + 65536 * Blue in checked 32-bit arithmetic.
// Throws OverflowError (impossible for channels 0..255).
TColorValue PackColor(int32_t Red, int32_t Green, int32_t Blue);

// The channels of Value read as a signed 32-bit colour value. A negative
// value (a toolkit system colour) gives Red = the value itself, Green = Blue = 0.
void UnpackColor(TColorValue Value, TChannels& C);

// The four components SetGLColor gives OpenGL: channels / 255 and Alpha.
std::array<float, 4> GLColorOf(TColorValue Value, double Alpha);

// The back and front colours of the faces of colour index M: back is
// Colors[2M], front Colors[2M + 1] for M <= 2 and Colors[2M] above.
struct TFaceColors {
  int32_t BackIndex = 0;
  int32_t FrontIndex = 0;
  TColorValue Back = 0;
  TColorValue Front = 0;
};
// Throws BoundsError when an index falls outside Colors (M < 0 or M > 7).
TFaceColors FaceColors(int32_t M, const TParams& Settings);

// The colours the main window gives its twelve swatches sh_col1..sh_col12 at
// start-up, in the order of TParams.Colors.
FixedArray<TColorValue, 0, 11> StartupSwatchColors();

// Colours of the window definition: the two background swatches and the
// "Reflection" swatch.
inline constexpr TColorValue kColorSilver = 0xC0C0C0;
inline constexpr TColorValue kColorGray = 0x808080;

}  // namespace plicorama
