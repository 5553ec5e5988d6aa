/*
 * Checks SinCos against extended-precision sinl and cosl, then checks SinCosRun against SinCos.
 * The first test bounds the error, the second pins signed zeros, NaN and the arguments that must
 * match the standard library, and the third demands identical bits from the run and the single
 * call, so the accuracy shown for one carries over to the other.
 */
#include "mesh/sin_cos.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace plicorama {
namespace {

// The distance from the extended-precision value in units in the last place
// of the double nearest to it.
double UlpError(double value, long double exact) {
  const double nearest = static_cast<double>(exact);
  // Division by a spacing makes no sense at zero: a zero of either sign passes, and anything else
  // gets infinity and fails the bound.
  if (nearest == 0) return value == 0 ? 0 : std::numeric_limits<double>::infinity();
  // The spacing is measured away from zero, so for a nearest value of 1 it is 2^-52, not the 2^-53
  // found just below 1.
  const double ulp = std::nextafter(std::fabs(nearest), std::numeric_limits<double>::infinity()) - std::fabs(nearest);
  return static_cast<double>(std::fabs(static_cast<long double>(value) - exact) / ulp);
}

void ExpectWithinOneUlp(double x) {
  double sine = 0, cosine = 0;
  SinCos(x, sine, cosine);
  EXPECT_LT(UlpError(sine, sinl(x)), 1.0) << "sin " << std::hexfloat << x;
  EXPECT_LT(UlpError(cosine, cosl(x)), 1.0) << "cos " << std::hexfloat << x;
}

TEST(SinCos, WithinOneUlpOverTheArgumentRanges) {
  std::mt19937_64 random(7);
  for (const double range : {0.8, 7.0, 100.0, 99999.0}) {
    std::uniform_real_distribution<double> argument(-range, range);
    for (int i = 0; i < 100000; ++i) ExpectWithinOneUlp(argument(random));
  }
  // Next to the quadrant borders, where the reduction cancels most.
  for (int k = -64; k <= 64; ++k)
    for (const double base : {std::numbers::pi / 2, std::numbers::pi / 4}) {
      const double x = k * base;
      ExpectWithinOneUlp(x);
      // The targets only give the direction: these are the doubles directly below and above x, on
      // both sides of the border.
      ExpectWithinOneUlp(std::nextafter(x, -1e6));
      ExpectWithinOneUlp(std::nextafter(x, 1e6));
    }
  for (const double tiny : {0x1p-1074, 1e-300, 0x1p-28, 0x1p-27, 1e-5}) {
    ExpectWithinOneUlp(tiny);
    ExpectWithinOneUlp(-tiny);
  }
}

TEST(SinCos, ZerosKeepTheirSignAndLargeOrUndefinedArgumentsGoToTheLibrary) {
  double sine = 1, cosine = 0;
  SinCos(-0.0, sine, cosine);
  EXPECT_EQ(sine, 0.0);
  EXPECT_TRUE(std::signbit(sine));
  EXPECT_EQ(cosine, 1.0);
  SinCos(0.0, sine, cosine);
  EXPECT_FALSE(std::signbit(sine));

  const double inf = std::numeric_limits<double>::infinity();
  for (const double x : {1e5, -1e5, 1e22, inf, -inf}) {
    SinCos(x, sine, cosine);
    // Bits are compared because an infinite argument gives NaN, which never equals itself as a
    // double.
    EXPECT_EQ(std::bit_cast<uint64_t>(sine), std::bit_cast<uint64_t>(std::sin(x))) << x;
    EXPECT_EQ(std::bit_cast<uint64_t>(cosine), std::bit_cast<uint64_t>(std::cos(x))) << x;
  }
  SinCos(std::nan(""), sine, cosine);
  EXPECT_TRUE(std::isnan(sine));
  EXPECT_TRUE(std::isnan(cosine));
}

TEST(SinCos, ARunGivesWhatSinCosGivesForEachArgument) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> argument(-10, 10);
  std::vector<double> x(37);
  for (double& value : x) value = argument(random);
  x[3] = -0.0;
  x[4] = 0x1p-40;
  // x is captured by reference, so each later call sees the elements changed in between.
  const auto expectSame = [&] {
    std::vector<double> sine(x.size()), cosine(x.size());
    SinCosRun(x, sine, cosine);
    for (size_t i = 0; i < x.size(); ++i) {
      double s = 0, c = 0;
      SinCos(x[i], s, c);
      EXPECT_EQ(std::bit_cast<uint64_t>(sine[i]), std::bit_cast<uint64_t>(s)) << i;
      EXPECT_EQ(std::bit_cast<uint64_t>(cosine[i]), std::bit_cast<uint64_t>(c)) << i;
    }
  };
  expectSame();
  x[20] = 3e7;  // one argument for the library: the whole run takes the checked path
  expectSame();
  x[21] = std::nan("");
  expectSame();

  // Outputs of 36 elements for 37 arguments must be refused.
  std::vector<double> shortRun(x.size() - 1);
  EXPECT_THROW(SinCosRun(x, shortRun, shortRun), RangeError);
}

}  // namespace
}  // namespace plicorama
