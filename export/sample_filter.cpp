/*
 * Builds the weights that spread the N x N samples of a pixel over nearby output pixels.
 * BuildSampleFilter takes the tap radius from the controls, draws a random offset per sample,
 * weights every tap by the product of two kernel values and divides by the grand total. It reseeds
 * the shared RandSeed, so equal controls and N give the same pattern.
 */
#include "export/sample_filter.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/checked_int.h"
#include "platform/random.h"
#include "platform/rounding.h"

namespace plicorama {

namespace {
using Ext = long double;

void CheckKind(int32_t Kind) {
  if (Kind < kFilterBox || Kind > kFilterLanczos) throw BoundsError(Kind, kFilterBox, kFilterLanczos);
}
}  // namespace

// This is wider than the 0.5 that FilterRadius gives for the box, so the tap range does the
// cutting: at Blur 100 the tap radius is 0 and a sample counts only for its own pixel.
double BoxKernel(double X) { return std::fabs(X) < 1 ? 1 : 0; }

double QuadraticKernel(double X) {
  const Ext u = std::fabs(X);
  if (u < 0.5L) return static_cast<double>(0.75L - u * u);
  if (u < 1.5L) return static_cast<double>(0.5L * (u - 1.5L) * (u - 1.5L));
  return 0;
}

double BSplineKernel(double X) {
  const Ext u = std::fabs(X);
  if (u < 1) return static_cast<double>((u * u * (3 * u - 6) + 4) / 6);
  if (u < 2) return static_cast<double>((2 - u) * (2 - u) * (2 - u) / 6);
  return 0;
}

double MitchellKernel(double X) {
  const Ext u = std::fabs(X);
  if (u < 1) return static_cast<double>(7.0L / 6 * u * u * u - 2 * u * u + 8.0L / 9);
  if (u < 2) return static_cast<double>(-7.0L / 18 * u * u * u + 2 * u * u - 10.0L / 3 * u + 16.0L / 9);
  return 0;
}

double Sinc(double X) {
  if (X == 0) return 1;
  const Ext a = std::numbers::pi_v<Ext> * X;
  return static_cast<double>(std::sin(a) / a);
}

double LanczosKernel(double X) { return std::fabs(X) < 3 ? Sinc(X) * Sinc(X / 3) : 0; }

double FilterRadius(int32_t Kind) {
  CheckKind(Kind);
  static constexpr double kRadius[] = {0.5, 1.5, 2, 2, 3};
  return kRadius[Kind];
}

double FilterKernel(int32_t Kind, double X) {
  CheckKind(Kind);
  switch (Kind) {
    case kFilterBox: return BoxKernel(X);
    case kFilterQuadratic: return QuadraticKernel(X);
    case kFilterBSpline: return BSplineKernel(X);
    case kFilterMitchell: return MitchellKernel(X);
    default: return LanczosKernel(X);
  }
}

const TFilterPoint& TSampleFilter::Sample(int32_t I, int32_t J) const {
  if (I < 0 || I >= N) throw BoundsError(I, 0, N - 1);
  if (J < 0 || J >= N) throw BoundsError(J, 0, N - 1);
  return Points[int64_t{I} * N + J];
}

int32_t SampleFilterRadius(const TFilterControls& Controls) {
  const Ext radius = FilterRadius(Controls.cb_filter) * (static_cast<Ext>(Controls.ud_blur) / 100);
  // Quadratic at Blur 100 gives 1.5 - 0.0001 = 1.4999 and so 1; a bare 1.5 would round to the even
  // 2 and add an outer ring of taps.
  return RoundToInt(radius - 0.0001L);
}

void BuildSampleFilter(TSampleFilter& Filter, const TFilterControls& Controls, int32_t N) {
  if (N < 1) throw RangeError("Anti-alias must be at least 1, not " + std::to_string(N));
  Filter.Kind = Controls.cb_filter;
  Filter.Blur = static_cast<double>(static_cast<Ext>(Controls.ud_blur) / 100);
  Filter.Jitter = static_cast<double>(static_cast<Ext>(Controls.ud_jitter) / 100);
  Filter.R = SampleFilterRadius(Controls);
  // A slightly negative Blur can still round to radius 0, as -10 does for the box; its weights
  // then all stay 0 and the total check below throws.
  if (Filter.R < 0) throw RangeError("Blur must not be negative");
  Filter.N = N;
  const int32_t R = Filter.R;
  const int64_t side = CheckedAdd(CheckedMul(int64_t{2}, int64_t{R}), int64_t{1});
  const int64_t taps = CheckedMul(side, side);
  // The same index as Tap(0, 0): R = 2 gives side 5, 25 taps and C = 12.
  Filter.C = CheckedCast<int32_t>(side * R + R);
  const Ext step = 1.0L / N;

  Filter.Points.Clear();
  Filter.Points.SetLength(CheckedMul(int64_t{N}, int64_t{N}));
  for (TFilterPoint& p : Filter.Points) {
    p.DX.SetLength(taps);
    p.DY.SetLength(taps);
    p.Weight.SetLength(taps);
  }

  // The sample's own offset: the centre of its cell, moved by up to half the
  // jitter range either way. Both numbers are drawn also without jitter.
  RandSeed = static_cast<uint32_t>(CheckedAdd(CheckedMul(Controls.ud_seed, int32_t{9876}), int32_t{12345}));
  const Ext range = Filter.Jitter * step;
  // The distance from the pixel centre to the first cell centre: N = 4 gives 0.375, so the centres
  // lie at -0.375, -0.125, 0.125 and 0.375.
  const Ext first = (N - 1) * step / 2;
  for (int32_t i = 0; i < N; ++i)
    for (int32_t j = 0; j < N; ++j) {
      TFilterPoint& p = Filter.Points[int64_t{i} * N + j];
      const int32_t u = Random(10000);
      const int32_t v = Random(10000);
      p.DX[Filter.C] = static_cast<double>((u / 10000.0L - 0.5L) * range + (i * step - first));
      p.DY[Filter.C] = static_cast<double>((v / 10000.0L - 0.5L) * range + (j * step - first));
    }

  // Every tap's distances and weight; a blur of 0 puts every tap at an
  // infinite distance, outside every kernel.
  Ext total = 0;
  for (TFilterPoint& p : Filter.Points) {
    const Ext dx = p.DX[Filter.C], dy = p.DY[Filter.C];
    for (int32_t a = -R; a <= R; ++a)
      for (int32_t b = -R; b <= R; ++b) {
        const int32_t k = Filter.Tap(a, b);
        p.DX[k] = static_cast<double>(a + dx);
        p.DY[k] = static_cast<double>(b + dy);
        double w = 0;
        if (Filter.Blur > 0)
          w = FilterKernel(Filter.Kind, p.DX[k] / Filter.Blur) * FilterKernel(Filter.Kind, p.DY[k] / Filter.Blur);
        p.Weight[k] = w;
        total += w;
      }
  }
  Filter.TotalWeight = static_cast<double>(total);
  if (!(total > 0))
    throw RangeError("The image filter gives every sample the weight 0 at this Blur and Jitter: raise Blur or lower Jitter");
  // One total serves all samples, so samples may carry unequal shares while a uniform picture
  // keeps its colour.
  for (TFilterPoint& p : Filter.Points)
    for (double& w : p.Weight) w = static_cast<double>(w / total);
}

void ThrowColourOutOfRange(double X) { throw BoundsError("Colour value " + std::to_string(X) + " out of range"); }

}  // namespace plicorama
