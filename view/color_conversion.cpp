#include "view/color_conversion.h"

#include "platform/checked_int.h"

namespace plicorama {

double ColorAlpha = 1;

TColorValue PackColor(int32_t Red, int32_t Green, int32_t Blue) {
  const int32_t v = CheckedAdd(CheckedAdd(Red, CheckedMul(int32_t{256}, Green)), CheckedMul(int32_t{65536}, Blue));
  return static_cast<TColorValue>(v);
}

void UnpackColor(TColorValue Value, TChannels& C) {
  // Repeated subtraction of 65536 and 256, as division for a value >= 0; a
  // negative value subtracts nothing and stays in red.
  const int32_t v = static_cast<int32_t>(Value);
  C = TChannels{};
  if (v < 0) {
    C.Red = v;
    return;
  }
  C.Blue = v / 65536;
  C.Green = v % 65536 / 256;
  C.Red = v % 256;
}

std::array<float, 4> GLColorOf(TColorValue Value, double Alpha) {
  TChannels c;
  UnpackColor(Value, c);
  const auto unit = [](int32_t channel) { return static_cast<float>(static_cast<long double>(channel) / 255); };
  return {unit(c.Red), unit(c.Green), unit(c.Blue), static_cast<float>(Alpha)};
}

TFaceColors FaceColors(int32_t M, const TParams& Settings) {
  TFaceColors f;
  f.BackIndex = CheckedMul(int32_t{2}, M);
  f.FrontIndex = M <= 2 ? CheckedAdd(f.BackIndex, int32_t{1}) : f.BackIndex;
  // Both looked up before anything is drawn with them.
  f.Back = Settings.Colors[f.BackIndex];
  f.Front = Settings.Colors[f.FrontIndex];
  return f;
}

FixedArray<TColorValue, 0, 11> StartupSwatchColors() {
  static constexpr int32_t rgb[12][3] = {
      {240, 200, 150}, {200, 120, 33},  {200, 120, 33},  {240, 200, 150},  // colours 0 and 1, back and front
      {100, 100, 250}, {150, 150, 250},                                    // the double-knot band
      {252, 225, 118}, {120, 231, 250}, {250, 139, 120}, {153, 250, 120},  // link tubes 1..4
      {100, 100, 100}, {200, 200, 200},                                    // mesh lines
  };
  FixedArray<TColorValue, 0, 11> c;
  for (int i = 0; i < 12; ++i) c[i] = PackColor(rgb[i][0], rgb[i][1], rgb[i][2]);
  return c;
}

}  // namespace plicorama
