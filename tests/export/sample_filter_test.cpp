/*
 * Checks the table of weighted taps that BuildSampleFilter makes from the four filter controls and
 * N, for N by N samples in a pixel. A sample has a square of 2R + 1 by 2R + 1 taps, whose offsets
 * DX and DY and weights the tests read back by tap index. Tap C is the middle of that square, so
 * DX[C] and DY[C] are the sample's own place relative to the pixel centre. Jitter is drawn from
 * the global generator state RandSeed, which one test sets itself to repeat the draws.
 */
#include "export/sample_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/random.h"

namespace plicorama {
namespace {

const char* const kKindNames[] = {"Box", "Quadratic", "B-spline", "Mitchell", "Lanczos"};

// Jitter is on unless a call turns it off, so tests that need exact offsets pass 0 for it.
TFilterControls Controls(int32_t Kind, int32_t Blur, int32_t Jitter = 100, int32_t Seed = 0) {
  TFilterControls c;
  c.cb_filter = Kind;
  c.ud_blur = Blur;
  c.ud_jitter = Jitter;
  c.ud_seed = Seed;
  return c;
}

TEST(SampleFilter, TapRadiusFollowsKindAndBlur) {
  struct Case {
    int32_t Blur;
    int32_t R[5];
  };
  // The radii fit supports of 0.5, 1.5, 2, 2 and 3 times the blur, rounded with halves going down:
  // at 685 % 2 * 6.85 = 13.7 gives 14, at 100 % 1.5 gives 1.
  const Case cases[] = {{100, {0, 1, 2, 2, 3}}, {200, {1, 3, 4, 4, 6}}, {1000, {5, 15, 20, 20, 30}}, {685, {3, 10, 14, 14, 21}}};
  for (const Case& c : cases)
    for (int32_t kind = 0; kind < 5; ++kind) {
      EXPECT_EQ(SampleFilterRadius(Controls(kind, c.Blur)), c.R[kind]) << kKindNames[kind] << " at " << c.Blur << " %";
      TSampleFilter f;
      BuildSampleFilter(f, Controls(kind, c.Blur), 1);
      EXPECT_EQ(f.R, c.R[kind]);
      // Middle index of the square: R = 2 gives 5 * 2 + 2 = 12 out of 0 to 24.
      EXPECT_EQ(f.C, (2 * f.R + 1) * f.R + f.R);
      EXPECT_EQ(f.Points[0].Weight.Length(), (2 * f.R + 1) * (2 * f.R + 1));
    }
  EXPECT_THROW(FilterRadius(5), BoundsError);
  EXPECT_THROW(FilterKernel(-1, 0), BoundsError);
}

TEST(SampleFilter, KernelsHaveTheirValuesAndVanishAtTheirSupport) {
  struct Case {
    int32_t Kind;
    double X, Value;
  };
  const double pi = std::numbers::pi;
  // The box is already 0 at exactly 1. Lanczos at 1.5 is Sinc(1.5) * Sinc(0.5) = -2 / (3 pi) * 2 /
  // pi.
  const Case cases[] = {
      {kFilterBox, 0, 1},           {kFilterBox, -0.999, 1},     {kFilterBox, 1, 0},
      {kFilterQuadratic, 0, 0.75},  {kFilterQuadratic, 0.5, 0.5}, {kFilterQuadratic, 1, 0.125},
      {kFilterBSpline, 0, 2.0 / 3}, {kFilterBSpline, 1, 1.0 / 6}, {kFilterBSpline, -1.5, 1.0 / 48},
      {kFilterMitchell, 0, 8.0 / 9}, {kFilterMitchell, 1, 1.0 / 18}, {kFilterMitchell, 1.5, -0.0347222222222222},
      {kFilterLanczos, 0, 1},       {kFilterLanczos, 1, 0},      {kFilterLanczos, 1.5, -4 / (3 * pi * pi)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FilterKernel(c.Kind, c.X), c.Value, 1e-12) << kKindNames[c.Kind] << " at " << c.X;
  // Continuous where the pieces meet, and 0 from the support radius on.
  for (int32_t kind = 1; kind < 5; ++kind) {
    // The box is left out because it jumps from 1 to 0. Every joint is tried on every other kind,
    // as a point inside a smooth piece passes too.
    for (double joint : {0.5, 1.0, 1.5, 2.0})
      EXPECT_NEAR(FilterKernel(kind, joint - 1e-9), FilterKernel(kind, joint + 1e-9), 1e-7) << kKindNames[kind] << joint;
    EXPECT_NEAR(FilterKernel(kind, FilterRadius(kind) - 1e-9), 0, 1e-7) << kKindNames[kind];
    EXPECT_EQ(FilterKernel(kind, FilterRadius(kind)), 0) << kKindNames[kind];
    EXPECT_EQ(FilterKernel(kind, -7), 0);
  }
  EXPECT_NEAR(Sinc(0.5), 2 / pi, 1e-15);
  EXPECT_EQ(Sinc(0), 1);
}

TEST(SampleFilter, AllWeightsSumToOne) {
  for (int32_t kind = 0; kind < 5; ++kind)
    for (int32_t blur : {50, 100, 150, 350})
      for (int32_t n : {1, 2, 5}) {
        TSampleFilter f;
        BuildSampleFilter(f, Controls(kind, blur, 100, 7), n);
        // The sum runs over the taps of all samples together, so with N = 5 a single sample holds
        // only part of the 1.
        long double sum = 0;
        for (const TFilterPoint& p : f.Points)
          for (double w : p.Weight) sum += w;
        EXPECT_NEAR(static_cast<double>(sum), 1, 1e-12) << kKindNames[kind] << " " << blur << " % N " << n;
      }
}

TEST(SampleFilter, SamplesSitInTheirCellsJitteredByUpToHalfTheRange) {
  // Without jitter: the centres of N equal cells of the pixel.
  TSampleFilter f;
  BuildSampleFilter(f, Controls(kFilterBox, 100, 0), 2);
  for (int32_t i = 0; i < 2; ++i)
    for (int32_t j = 0; j < 2; ++j) {
      EXPECT_DOUBLE_EQ(f.Sample(i, j).DX[f.C], i == 0 ? -0.25 : 0.25);
      EXPECT_DOUBLE_EQ(f.Sample(i, j).DY[f.C], j == 0 ? -0.25 : 0.25);
    }
  // With jitter J a sample stays within J / 2 cells of its cell's centre.
  const int32_t n = 5;
  // At 300 % the limit is 3 / 5 / 2 = 0.3 pixel, more than the half cell of 0.1, so samples may
  // leave their cells.
  for (int32_t jitter : {100, 300}) {
    BuildSampleFilter(f, Controls(kFilterBox, 100, jitter, 3), n);
    for (int32_t i = 0; i < n; ++i)
      for (int32_t j = 0; j < n; ++j) {
        const double cx = (i - (n - 1) / 2.0) / n, cy = (j - (n - 1) / 2.0) / n;
        EXPECT_LE(std::fabs(f.Sample(i, j).DX[f.C] - cx), jitter / 100.0 / n / 2 + 1e-12);
        EXPECT_LE(std::fabs(f.Sample(i, j).DY[f.C] - cy), jitter / 100.0 / n / 2 + 1e-12);
      }
  }
  EXPECT_THROW(f.Sample(n, 0), BoundsError);
}

TEST(SampleFilter, SeedZeroStartsTheGeneratorAt12345AndTheSameSeedGivesTheSameFilter) {
  TSampleFilter a, b;
  BuildSampleFilter(a, Controls(kFilterMitchell, 150, 100, 0), 1);
  // Replays the builder's draws: the first gives DX and the second DY, so their order is part of
  // the result. With N = 1 and 100 % the cell is the whole pixel, and a draw of 0 gives -0.5.
  RandSeed = 12345;
  const int32_t u = Random(10000), v = Random(10000);
  EXPECT_DOUBLE_EQ(a.Points[0].DX[a.C], u / 10000.0 - 0.5);
  EXPECT_DOUBLE_EQ(a.Points[0].DY[a.C], v / 10000.0 - 0.5);

  BuildSampleFilter(a, Controls(kFilterLanczos, 120, 250, 17), 3);
  RandSeed = 99;  // whatever the generator did in between
  BuildSampleFilter(b, Controls(kFilterLanczos, 120, 250, 17), 3);
  for (int32_t s = 0; s < 9; ++s)
    for (int32_t k = 0; k < a.Taps(); ++k) {
      EXPECT_EQ(a.Points[s].DX[k], b.Points[s].DX[k]);
      EXPECT_EQ(a.Points[s].Weight[k], b.Points[s].Weight[k]);
    }
  BuildSampleFilter(b, Controls(kFilterLanczos, 120, 250, 18), 3);
  EXPECT_NE(a.Points[0].DX[a.C], b.Points[0].DX[b.C]) << "another seed, another pattern";
}

TEST(SampleFilter, WeightsAreTheKernelAtEachTapsDistance) {
  // "Box" at 100 % with 25 jittered samples: one tap each, weight 1/25.
  TSampleFilter f;
  BuildSampleFilter(f, Controls(kFilterBox, 100), 5);
  ASSERT_EQ(f.R, 0);
  for (const TFilterPoint& p : f.Points) EXPECT_DOUBLE_EQ(p.Weight[0], 1.0 / 25);

  // One unjittered sample: the kernel at whole distances, normalised.
  BuildSampleFilter(f, Controls(kFilterBSpline, 100, 0), 1);
  const TFilterPoint& p = f.Points[0];
  EXPECT_EQ(p.DX[f.C], 0);
  EXPECT_EQ(p.DY[f.C], 0);
  const double k[3] = {2.0 / 3, 1.0 / 6, 0};  // at 0, 1, 2
  // The weight is a product of one kernel value per axis, so the total is the square of 2/3 + 2 *
  // 1/6 = 1.
  const double total = (k[0] + 2 * k[1]) * (k[0] + 2 * k[1]);
  for (int32_t a = -2; a <= 2; ++a)
    for (int32_t b = -2; b <= 2; ++b) {
      EXPECT_EQ(p.DX[f.Tap(a, b)], a);
      EXPECT_EQ(p.DY[f.Tap(a, b)], b);
      EXPECT_NEAR(p.Weight[f.Tap(a, b)], k[std::abs(a)] * k[std::abs(b)] / total, 1e-15) << a << "," << b;
    }
}

TEST(SampleFilter, AFilterOfNoWeightIsRefused) {
  // Each would divide every weight 0 by a total of 0.
  struct Case {
    const char* Name;
    TFilterControls Controls;
    int32_t N;
  };
  // The last two depend on where seed 0 puts the samples; at N = 1 and 1000 % that may be up to 5
  // pixels from the centre, while the box has just one tap.
  const Case cases[] = {
      {"Blur 0", Controls(kFilterMitchell, 0), 3},
      {"Box at Blur 5 %, seed 0, Anti-alias 5", Controls(kFilterBox, 5), 5},
      {"Anti-alias 1 with Jitter 1000 %", Controls(kFilterBox, 100, 1000), 1},
  };
  for (const Case& c : cases) {
    TSampleFilter f;
    EXPECT_THROW(BuildSampleFilter(f, c.Controls, c.N), RangeError) << c.Name;
    EXPECT_FALSE(f.TotalWeight > 0) << c.Name;
  }
  TSampleFilter f;
  EXPECT_THROW(BuildSampleFilter(f, Controls(kFilterBox, 100), 0), RangeError);
}

TEST(SampleFilter, ClampToByteRoundsHalvesToEvenAndClamps) {
  const std::pair<double, int32_t> cases[] = {{-3.7, 0}, {254.5, 254}, {255.5, 255}, {300, 255},
                                              {2.5, 2},  {3.5, 4},     {127.49, 127}, {-0.5, 0}};
  for (const auto& [x, expected] : cases) EXPECT_EQ(ClampToByte(x), expected) << x;
  EXPECT_THROW(ClampToByte(std::numeric_limits<double>::quiet_NaN()), BoundsError);
  // 3e9 is beyond the int32_t maximum of 2147483647 and is an error, while 2e9 still fits and is
  // clamped.
  EXPECT_THROW(ClampToByte(3e9), BoundsError);
  EXPECT_EQ(ClampToByte(2e9), 255);
}

}  // namespace
}  // namespace plicorama
