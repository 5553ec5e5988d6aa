#include "view/camera.h"

#include <cmath>
#include <numbers>

#include "view/view_state.h"

namespace plicorama {

FixedArray<double, 0, 15> ModelviewMatrix;
FixedArray<float, 0, 3> LightPosition;

namespace {
using Ext = long double;
using TExtMatrix = std::array<Ext, 16>;

TExtMatrix Identity() {
  TExtMatrix m{};
  m[0] = m[5] = m[10] = m[15] = 1;
  return m;
}

// A * B, as OpenGL multiplies the current matrix by a new one.
TExtMatrix Multiply(const TExtMatrix& A, const TExtMatrix& B) {
  TExtMatrix r{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      Ext sum = 0;
      for (int k = 0; k < 4; ++k) sum += A[k * 4 + row] * B[col * 4 + k];
      r[col * 4 + row] = sum;
    }
  return r;
}

void Translate(TExtMatrix& M, Ext X, Ext Y, Ext Z) {
  TExtMatrix t = Identity();
  t[12] = X;
  t[13] = Y;
  t[14] = Z;
  M = Multiply(M, t);
}

// A turn by Degrees about one of the unit axes, counterclockwise looking down
// the axis, as glRotate gives it.
void Rotate(TExtMatrix& M, Ext Degrees, int Axis) {
  const Ext a = Degrees * std::numbers::pi_v<Ext> / 180;
  const Ext c = std::cos(a), s = std::sin(a);
  TExtMatrix r = Identity();
  const int i = (Axis + 1) % 3, j = (Axis + 2) % 3;  // the plane turned, i towards j
  r[i * 4 + i] = c;
  r[i * 4 + j] = s;
  r[j * 4 + i] = -s;
  r[j * 4 + j] = c;
  M = Multiply(M, r);
}
}  // namespace

void ResetView(THomeView& Home, TView& View) {
  View.Center = Home.Center;
  View.Azimuth = 0;
  View.Elevation = 0;
  Home.Scale = 3;
  View.Scale = Home.Scale;
}

void ComputeProjection(TView& View, const TViewControls& Controls, int32_t Width, int32_t Height) {
  View.Isometric = Controls.cb_iso;
  const Ext s = Race.Active ? 0.3L : Ext{View.Scale};
  Ext d = static_cast<Ext>(Controls.ud_foc_length) * s / 35;
  if (Race.Active) d = 3 * d / 5;
  View.Distance = static_cast<double>(d);
  const Ext f = View.Isometric ? 1 : Race.Active ? 0.05L : 0.5L;
  const Ext w = Width, h = Height;
  const Ext a = w / h;

  // The jitter is in output pixels, which are square: f * s / (W * S') in
  // either direction.
  Ext jx = 0, jy = 0;
  if (SampleCount > 1) {
    const Ext scale = ImageScale > 0 ? static_cast<Ext>(ImageScale) : 1;
    jx = -JitterX * f * s / (w * scale);
    jy = -JitterY * f * s / (w * scale);
  }
  const Ext left = -f * s / 2, right = f * s / 2;
  const Ext bottom = -f * s / (2 * a), top = f * s / (2 * a);
  if (ImageScale <= 0) {
    View.FrustumLeft = static_cast<double>(left + jx);
    View.FrustumRight = static_cast<double>(right + jx);
    View.FrustumBottom = static_cast<double>(bottom + jy);
    View.FrustumTop = static_cast<double>(top + jy);
  } else {
    // Tile column 1 is the left strip, tile row 1 the bottom strip. An export
    // keeps only the first w columns and h rows of each tile, so tile c starts
    // (c - 1) w / S frame pixels into the whole view: the tiles then join into
    // the whole frame cut to w x h, S times as fine.
    const Ext scale = ImageScale;
    const Ext col = TileColumn, row = TileRow;
    const Ext keptW = ExportTileSide(Width), keptH = ExportTileSide(Height);
    const Ext tileLeft = left + (right - left) * (col - 1) * keptW / (scale * w);
    const Ext tileBottom = bottom + (top - bottom) * (row - 1) * keptH / (scale * h);
    View.FrustumLeft = static_cast<double>(tileLeft + jx);
    View.FrustumRight = static_cast<double>(tileLeft + (right - left) / scale + jx);
    View.FrustumBottom = static_cast<double>(tileBottom + jy);
    View.FrustumTop = static_cast<double>(tileBottom + (top - bottom) / scale + jy);
  }
  View.FrustumNear = static_cast<double>(View.Isometric ? 0.01L * d : f * d);
  View.FrustumFar = static_cast<double>(Race.Active ? 500 * d : 10 * d);
}

TGradientRows GradientRows(int32_t Height) {
  if (ImageScale <= 1) return {0, 1};
  const Ext scale = ImageScale;
  const Ext lo = static_cast<Ext>(TileRow - 1) * ExportTileSide(Height) / (scale * Height);
  return {static_cast<double>(lo), static_cast<double>(lo + 1 / scale)};
}

TMatrix4 CameraMatrix(const TView& View, const TViewControls& Controls) {
  TExtMatrix m = Identity();
  Translate(m, 0, 0, -Ext{View.Distance});
  Rotate(m, -Ext{View.Elevation}, 0);
  Rotate(m, -Ext{View.Azimuth}, 1);
  if (Controls.rb_x)
    Rotate(m, -90, 2);
  else if (Controls.rb_z)
    Rotate(m, -90, 0);
  Rotate(m, -90, 0);
  Translate(m, -Ext{View.Center.X}, -Ext{View.Center.Y}, -Ext{View.Center.Z});
  TMatrix4 r;
  for (int i = 0; i < 16; ++i) r[i] = static_cast<double>(m[i]);
  return r;
}

void ComputeLightPosition(double R, double H, double V, const TViewControls& Controls) {
  const Ext r = R, h = H, v = V;
  LightPosition[3] = Controls.cb_dir_light ? 0.0f : 1.0f;
  const Ext x = std::cos(v) * r * std::sin(h);
  const Ext up = std::sin(v) * r;
  const Ext depth = std::cos(v) * r * std::cos(h);
  LightPosition[0] = static_cast<float>(x);
  // Fixed to the world, "up" is the world's z axis.
  LightPosition[1] = static_cast<float>(Controls.cb_world_light ? depth : up);
  LightPosition[2] = static_cast<float>(Controls.cb_world_light ? up : depth);
}

}  // namespace plicorama
