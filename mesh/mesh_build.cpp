/*
 * Divides the set band width and height by a power of a shrink factor; without presmoothing both
 * pass through unchanged.
 */
#include "mesh/mesh_build.h"

#include <cmath>
#include <numbers>


namespace plicorama {

void CompensatedBandSize(const TMeshBuild& B, const TTube& Band, double& W, double& H) {
  W = B.Settings.BandWidth;
  H = B.Settings.BandHeight;
  if (B.Settings.Presmooth < 1) return;
  using Ext = long double;
  constexpr Ext pi = std::numbers::pi_v<long double>;
  const Ext t = 2 * pi / Band.Around;
  const Ext w = std::abs(static_cast<Ext>(Band.Twist)) * pi / Band.Along;
  const Ext J = (3 * std::cos(t) + 8 + 3 * std::cos(w) + std::cos(t + w) + std::cos(t - w)) / 16;
  // Ends as J to the power Presmooth + 1; Around 8 without twist gives J about 0.908.
  Ext P = J;
  for (int32_t i = 0; i < B.Settings.Presmooth; ++i) P *= J;
  W = static_cast<double>(W / P);
  H = static_cast<double>(H / P);
}

}  // namespace plicorama
