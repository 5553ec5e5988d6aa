// Resampling filters and the sample pattern of an image export. A picture is
// drawn N x N times per tile with the camera shifted by sub-pixel offsets;
// each sample is spread over the neighbouring output pixels with the weights
// built here once per export. Distances are in output pixels. No GL, no Qt.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/checked_array.h"

namespace plicorama {

// The filter kinds, by the item index of the "Filter" drop-down list.
inline constexpr int32_t kFilterBox = 0;
inline constexpr int32_t kFilterQuadratic = 1;
inline constexpr int32_t kFilterBSpline = 2;
inline constexpr int32_t kFilterMitchell = 3;
inline constexpr int32_t kFilterLanczos = 4;

// The "Image filter (save/copy)" group of the advanced-options window,
// read when an export starts. Defaults are the window's.
struct TFilterControls {
  int32_t cb_filter = kFilterBox;  // "Filter" item index: "Box", "Quadratic", "B-spline", "Mitchell", "Lanczos"
  int32_t ud_blur = 100;           // "Blur" 0..1000: percentage of the natural footprint
  int32_t ud_jitter = 100;         // "Jitter" 0..1000: percentage random subpixel jittering
  int32_t ud_seed = 0;             // "Seed" 0..1000
};

// The kernels; each is 0 outside its support.
double BoxKernel(double X);        // 1 for |x| < 1
double QuadraticKernel(double X);  // support 1.5
double BSplineKernel(double X);    // cubic B-spline, support 2
double MitchellKernel(double X);   // Mitchell-Netravali cubic with B = C = 1/3, support 2
double LanczosKernel(double X);    // three lobes, support 3
double Sinc(double X);             // sin(pi x) / (pi x), 1 at 0

// The support radius of a kind: 0.5, 1.5, 2, 2 and 3. Throws BoundsError
// for a kind outside 0..4.
double FilterRadius(int32_t Kind);
// The kernel of a kind at X. Throws BoundsError for a kind outside 0..4.
double FilterKernel(int32_t Kind, double X);

// One sample: per tap, the x and y distances of its weight, and the weight.
// Tap (a, b), a along x and b along y in -R..R, has index (2R + 1)(a + R) + (b + R).
struct TFilterPoint {
  DynArray<double> DX;
  DynArray<double> DY;
  DynArray<double> Weight;
};

// The sample pattern and tap weights of one export.
struct TSampleFilter {
  int32_t Kind = kFilterBox;
  double Blur = 1;    // the kernels are stretched by this factor
  double Jitter = 1;  // random offset range as a fraction of a sample cell
  int32_t R = 0;      // tap radius
  int32_t C = 0;      // index of the centre tap, whose DX, DY are the sample's own offset
  int32_t N = 0;      // samples per pixel side
  double TotalWeight = 0;         // the sum of all weights before they were normalised
  DynArray<TFilterPoint> Points;  // sample [i][j] (i the column) at i * N + j

  int32_t Taps() const { return (2 * R + 1) * (2 * R + 1); }
  int32_t Tap(int32_t A, int32_t B) const { return (2 * R + 1) * (A + R) + (B + R); }
  // Sample [I][J]. Throws BoundsError outside 0..N-1.
  const TFilterPoint& Sample(int32_t I, int32_t J) const;
};

// The tap radius that the controls give: the kind's support radius times
// Blur, less 0.0001, rounded half to even (a radius of exactly k + 0.5 gives k).
// Throws BoundsError for an unknown kind.
int32_t SampleFilterRadius(const TFilterControls& Controls);

// Fills Filter for N x N samples from the controls: seeds the program's
// random generator with Seed * 9876 + 12345, draws two numbers below 10000
// per sample (x first; samples column by column), places each sample in its
// cell of the pixel with up to Jitter / 2 cells of random offset, weights
// every tap by the kernel of its distance divided by Blur in x and in y, and
// divides all weights by their total, so that they sum to 1.
// Throws RangeError when N < 1 or when the total is not above 0 (a blur of 0,
// or jitter and blur that leave every sample outside the kernel): such a
// filter would give a black picture.
void BuildSampleFilter(TSampleFilter& Filter, const TFilterControls& Controls, int32_t N);

// Throws the BoundsError of ClampToByte for X.
[[noreturn]] void ThrowColourOutOfRange(double X);

// X rounded half to even and clamped to 0..255. Throws BoundsError when the
// rounded value does not fit a 32-bit integer (or X is not a number).
// Inline: it runs for every channel of every picture.
inline int32_t ClampToByte(double X) {
  const double r = std::nearbyint(X);  // a double rounds exactly in double
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) ThrowColourOutOfRange(X);
  return r < 0 ? 0 : r > 255 ? 255 : static_cast<int32_t>(r);
}

}  // namespace plicorama
