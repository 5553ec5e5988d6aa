// Sines and cosines for the mesh loops: of a double argument at once,
// inline, and of a whole run of them two at a time in vector registers.
//
// The disk placement takes three double pairs for every grid vertex; taken
// in runs they cost less than half of the C library's calls, and a rebuild
// at Resolution 2 or 4 without refinement runs some 20 % faster. The results are
// within 1 unit in the last place of the exact values (the library's are
// too, so a result may differ from the library's in the last bit).
// Arguments of magnitude 1e5 or more, infinities and NaN go to the library.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "platform/errors.h"

namespace plicorama {

namespace sin_cos_detail {

// Branch-free, so that a loop of it is vectorised; needs |x| < 1e5.
inline void SinCosCore(double x, double& sine, double& cosine) {
  // n, the nearest integer to x / (pi/2) (adding and taking away 1.5 * 2^52
  // rounds to an integer, whose low bits are those of t), and r = x - n pi/2
  // as hi + lo. pi/2 is split into P1 + P2 + P3: n P1 and n P2 are exact (P1
  // and P2 have 33 bits, n fewer than 17), and so is x - n P1 (for n != 0
  // the two lie within a factor of two of each other).
  constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
  constexpr double kP1 = 0x1.921fb544p+0, kP2 = 0x1.0b4611a6p-34, kP3 = 0x1.3198a2e037073p-69;
  constexpr double kShift = 0x1.8p52;
  const double t = x * kTwoOverPi + kShift;
  const uint64_t quadrant = std::bit_cast<uint64_t>(t);
  const double n = t - kShift;
  const double r1 = x - n * kP1;
  const double w = n * kP2;
  const double y = r1 - w;  // and its rounding error, exactly (two-sum)
  const double v = y - r1;
  const double e = ((r1 - (y - v)) - (w + v)) - n * kP3;
  const double hi = y + e;
  const double lo = (y - hi) + e;

  // On |r| <= pi/4: sin r = r + r^3 S(r^2), cos r = 1 - r^2/2 + r^4 C(r^2),
  // S and C fitted at the Chebyshev nodes of [0, (pi/4)^2] (errors below
  // 2e-17 and 2e-18). The low part enters through sin(hi + lo) =
  // sin hi + lo cos hi and cos(hi + lo) = cos hi - lo sin hi.
  const double z = hi * hi;
  const double s = -0x1.5555555555555p-3 +
                   z * (0x1.1111111110bb2p-7 +
                        z * (-0x1.a01a019e83aaep-13 +
                             z * (0x1.71de37968a100p-19 + z * (-0x1.ae600b02b6262p-26 + z * 0x1.5e0b19f8b1451p-33))));
  const double c = 0x1.5555555555555p-5 +
                   z * (-0x1.6c16c16c16967p-10 +
                        z * (0x1.a01a019f4eb01p-16 +
                             z * (-0x1.27e4fa17da09ep-22 + z * (0x1.1eeb68e93b64cp-29 + z * -0x1.907da367a37cbp-37))));
  const double sinR = hi + (hi * z * s + lo * (1 - 0.5 * z));
  const double hz = 0.5 * z;  // 1 - z/2, the subtraction's rounding error carried along
  const double head = 1 - hz;
  const double cosR = head + (((1 - head) - hz) + (z * z * c - hi * lo));

  // Quadrant n mod 4: odd swaps the two, 2 and 3 negate the sine, 1 and 2
  // the cosine.
  const uint64_t swap = uint64_t{0} - (quadrant & 1);
  const uint64_t sinBits = std::bit_cast<uint64_t>(sinR), cosBits = std::bit_cast<uint64_t>(cosR);
  const uint64_t sine1 = (sinBits & ~swap) | (cosBits & swap), cosine1 = (cosBits & ~swap) | (sinBits & swap);
  const double sineValue = std::bit_cast<double>(sine1 ^ ((quadrant & 2) << 62));
  sine = x == 0 ? x : sineValue;  // the sign of a zero
  cosine = std::bit_cast<double>(cosine1 ^ (((quadrant + 1) & 2) << 62));
}

inline bool InCoreRange(double x) { return std::fabs(x) < 1e5; }

}  // namespace sin_cos_detail

inline void SinCos(double x, double& sine, double& cosine) {
  if (sin_cos_detail::InCoreRange(x)) {
    sin_cos_detail::SinCosCore(x, sine, cosine);
  } else {
    sine = std::sin(x);
    cosine = std::cos(x);
  }
}

// The sines and cosines of a run of arguments, the same values as SinCos.
inline void SinCosRun(std::span<const double> x, std::span<double> sine, std::span<double> cosine) {
  if (sine.size() != x.size() || cosine.size() != x.size())
    throw RangeError("A sine and cosine run needs as many results as arguments");
  const double* in = x.data();
  double* sines = sine.data();
  double* cosines = cosine.data();
  const size_t count = x.size();
  size_t outside = 0;
  for (size_t i = 0; i < count; ++i) outside += !sin_cos_detail::InCoreRange(in[i]);
  if (outside != 0) {
    for (size_t i = 0; i < count; ++i) SinCos(in[i], sines[i], cosines[i]);
    return;
  }
  for (size_t i = 0; i < count; ++i) sin_cos_detail::SinCosCore(in[i], sines[i], cosines[i]);
}

}  // namespace plicorama
