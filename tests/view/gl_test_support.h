// Reading back and judging the pixels of a rendered frame.
#pragma once

#include <QImage>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "layout/params.h"
#include "view/color_conversion.h"
#include "view/gl_panel.h"

namespace plicorama::testing {

struct TRgb {
  int R = 0, G = 0, B = 0;
};

// The panel's whole frame as read back from its framebuffer.
struct TFrame {
  int32_t W = 0, H = 0;
  DynArray<uint8_t> Pixels;  // bottom row first

  // Y counted from the top, as in a picture.
  TRgb At(int32_t X, int32_t Y) const {
    const int64_t i = (int64_t{H - 1 - Y} * W + X) * 3;
    return {Pixels[i], Pixels[i + 1], Pixels[i + 2]};
  }
  QImage Image() const {
    QImage img(W, H, QImage::Format_RGB888);
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) {
        const TRgb c = At(x, y);
        img.setPixel(x, y, qRgb(c.R, c.G, c.B));
      }
    return img;
  }
};

// How long to wait for a frame or a window before giving up (a slow,
// sanitized build on a busy machine needs far less).
constexpr int kGLPatience = 30000;

// Shows Panel and waits until its first paint has made the context; false
// when that does not happen in time.
inline bool ShowAndWaitForContext(TGLPanel& Panel) {
  Panel.show();
  return QTest::qWaitForWindowExposed(&Panel, kGLPatience) &&
         QTest::qWaitFor([&Panel] { return Panel.ContextReady(); }, kGLPatience);
}

inline TFrame ReadFrame(TGLPanel& Panel) {
  TFrame f;
  f.W = Panel.PixelWidth();
  f.H = Panel.PixelHeight();
  Panel.ReadPixels(0, 0, f.W, f.H, f.Pixels);
  return f;
}

// Whether P is what a white light without specular makes of the material
// colour Color: Color times one factor (ambient 0.2 plus the diffuse term,
// so 0.2 to 1.2), each channel clamped at 255, within rounding.
inline bool IsLit(const TRgb& P, TColorValue Color) {
  TChannels c;
  UnpackColor(Color, c);
  const int channel[3] = {c.Red, c.Green, c.Blue};
  const int pixel[3] = {P.R, P.G, P.B};
  const auto fits = [&](double t) {
    if (t < 0.19 || t > 1.25) return false;
    for (int i = 0; i < 3; ++i)
      if (std::abs(std::min(255.0, channel[i] * t) - pixel[i]) > 3) return false;
    return true;
  };
  // The factor follows from any channel that is not clamped.
  bool tried = false;
  for (int i = 0; i < 3; ++i) {
    if (channel[i] < 20 || pixel[i] >= 255) continue;
    tried = true;
    if (fits(static_cast<double>(pixel[i]) / channel[i])) return true;
  }
  return !tried && fits(1.2);
}

// Pixels of F that are lit versions of Color.
inline int CountLit(const TFrame& F, TColorValue Color) {
  int n = 0;
  for (int32_t y = 0; y < F.H; ++y)
    for (int32_t x = 0; x < F.W; ++x) n += IsLit(F.At(x, y), Color);
  return n;
}

}  // namespace plicorama::testing
