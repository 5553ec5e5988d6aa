/*
 * Computes two pictures pixel by pixel. Each one starts as a buffer sized by BlankPicture, then a
 * double loop picks a colour for every x and y and SetPixel stores it as red, green and blue
 * bytes, top row first.
 */
#include "view/builtin_pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plicorama {

namespace {

struct TRgb8 {
  uint8_t R, G, B;
};

TTexturePicture BlankPicture(int32_t Width, int32_t Height) {
  TTexturePicture p;
  p.Width = Width;
  p.Height = Height;
  p.Is24Bit = true;
  p.Rows = DynArray<uint8_t>(int64_t{3} * Width * Height);
  return p;
}

void SetPixel(TTexturePicture& P, int32_t X, int32_t Y, TRgb8 C) {
  // Rows are packed without padding: at width 64, pixel (2, 1) starts at byte 198.
  const int64_t i = 3 * (int64_t{P.Width} * Y + X);
  P.Rows[i] = C.R;
  P.Rows[i + 1] = C.G;
  P.Rows[i + 2] = C.B;
}

// T outside 0..1 is clamped, so callers may pass any finite weight; Mix(196, 38, 0.5) gives 117.
uint8_t Mix(uint8_t A, uint8_t B, double T) {
  return static_cast<uint8_t>(std::lround(A + (B - A) * std::clamp(T, 0.0, 1.0)));
}

TRgb8 Mix(TRgb8 A, TRgb8 B, double T) { return {Mix(A.R, B.R, T), Mix(A.G, B.G, T), Mix(A.B, B.B, T)}; }

}  // namespace

TTexturePicture RailPicture() {
  constexpr int32_t kSide = 64;
  constexpr TRgb8 kWhite{255, 255, 255}, kWood{133, 94, 58}, kWoodGrain{112, 78, 47};
  constexpr TRgb8 kSteel{150, 152, 160}, kShine{215, 218, 225};
  TTexturePicture p = BlankPicture(kSide, kSide);
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) {
      // Later choices overwrite earlier ones: white, then sleeper, then rail. Columns 0..5 and
      // 58..63 match neither and stay white.
      TRgb8 c = kWhite;
      // Four sleepers along one repeat, across the band's middle.
      if (x >= 6 && x < 58 && y % 16 < 9) c = (y % 16 == 4 || (x + y) % 11 == 0) ? kWoodGrain : kWood;
      // Two rails with a bright running edge.
      for (const int32_t rail : {14, 44})
        if (x >= rail && x < rail + 6) c = x == rail + 2 ? kShine : kSteel;
      SetPixel(p, x, y, c);
    }
  return p;
}

TTexturePicture SkyPicture() {
  constexpr int32_t kWidth = 512, kHeight = 256, kHorizon = kHeight / 2;
  constexpr TRgb8 kZenith{38, 78, 166}, kHaze{196, 216, 236}, kCloud{250, 250, 252};
  constexpr TRgb8 kGrass{88, 128, 60}, kFar{46, 68, 34};
  TTexturePicture p = BlankPicture(kWidth, kHeight);
  const double turn = 2 * std::numbers::pi / kWidth;
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      TRgb8 c;
      if (y < kHorizon) {
        const double up = 1 - static_cast<double>(y) / kHorizon;  // 1 at the zenith, 0 at the horizon
        // The square root makes the blue deepen fastest near the horizon: at y = 96, up is 0.25
        // and the blend is already half way.
        c = Mix(kHaze, kZenith, std::sqrt(up));
        // Whole waves round the sphere, so the picture joins at its edges.
        const double cloud = std::sin(3 * x * turn + 0.08 * y) + 0.6 * std::sin(7 * x * turn - 0.13 * y + 1) +
                             0.4 * std::sin(13 * x * turn + 0.21 * y + 2);
        const double band = std::sin(std::numbers::pi * up);  // clouds away from zenith and horizon
        // A cloud sum below 0.9 gives a negative weight, which Mix clamps to 0, leaving clear sky;
        // a sum of 1.4 where band is 1 gives half cloud.
        c = Mix(c, kCloud, (cloud - 0.9) * band);
      } else {
        // Runs from pure kGrass at y = 128 to 127/128 of the way to kFar at y = 255.
        c = Mix(kGrass, kFar, static_cast<double>(y - kHorizon) / (kHeight - kHorizon));
      }
      SetPixel(p, x, y, c);
    }
  return p;
}

}  // namespace plicorama
