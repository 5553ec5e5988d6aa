#include "layout/vector_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace plicorama {
namespace {

void ExpectVector(const TVector& v, float x, float y, float z) {
  EXPECT_EQ(v.X, x);
  EXPECT_EQ(v.Y, y);
  EXPECT_EQ(v.Z, z);
}

TEST(VectorMath, NormalizeScalesToUnitLengthAndLeavesZeroAndNaNAlone) {
  TVector v{3, 0, 4};
  NormalizeVector(v);
  ExpectVector(v, 0.6f, 0.0f, 0.8f);
  TVector zero{};
  NormalizeVector(zero);
  ExpectVector(zero, 0, 0, 0);
  EXPECT_FALSE(std::signbit(zero.X));
  TVector nan{std::nanf(""), 1, 0};
  NormalizeVector(nan);
  EXPECT_TRUE(std::isnan(nan.X));
  EXPECT_EQ(nan.Y, 1.0f);
  TVector tiny{1e-30f, 0, 0};
  NormalizeVector(tiny);
  EXPECT_FLOAT_EQ(VectorLength(tiny), 1.0);
}

TEST(VectorMath, ResultsMayAliasTheirInputs) {
  TVector a{1, 0, 0};
  const TVector b{0, 1, 0};
  TVector c;
  CrossProduct(a, b, c);
  ExpectVector(c, 0, 0, 1);
  CrossProduct(a, b, a);
  ExpectVector(a, 0, 0, 1);
  TVector p{1, 2, 3};
  AddVector(p, p, p);
  ExpectVector(p, 2, 4, 6);
  SubVector(p, TVector{1, 1, 1}, p);
  ExpectVector(p, 1, 3, 5);
  ScaleVector(p, p, -2);
  ExpectVector(p, -2, -6, -10);
}

TEST(VectorMath, ArithmeticRunsInExtendedPrecision) {
  TVector v;
  SetVector(v, 0.1, 0.2, 0.3);
  ExpectVector(v, 0.1f, 0.2f, 0.3f);
  // (1 + 2^-23)^2 - 1 needs more than single precision; the dot product keeps it.
  const float e = 1.0f + std::ldexp(1.0f, -23);
  const TVector a{e, -1, 0}, b{e, 1, 0};
  EXPECT_EQ(DotProduct(a, b), std::ldexp(1.0, -22) + std::ldexp(1.0, -46));
  // The cross product subtracts the products before rounding once to single.
  TVector c;
  CrossProduct(TVector{0, e, 1}, TVector{0, 1, e}, c);
  EXPECT_EQ(c.X, static_cast<float>(std::ldexp(1.0, -22) + std::ldexp(1.0, -46)));
  EXPECT_EQ(VectorLength(TVector{3, 4, 12}), 13.0);
  EXPECT_EQ(MaxReal(-1, 2), 2);
}

// The cross product as extended arithmetic written out, each component
// rounded once.
namespace extended {
using Ext = long double;
TVector Cross(const TVector& a, const TVector& b) {
  return TVector{static_cast<float>(Ext{a.Y} * b.Z - Ext{a.Z} * b.Y), static_cast<float>(Ext{a.Z} * b.X - Ext{a.X} * b.Z),
                 static_cast<float>(Ext{a.X} * b.Y - Ext{a.Y} * b.X)};
}
}  // namespace extended

bool SameBits(const TVector& a, const TVector& b) {
  const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  return bits(a.X) == bits(b.X) && bits(a.Y) == bits(b.Y) && bits(a.Z) == bits(b.Z);
}

TEST(VectorMath, CrossProductAndNormalizeGiveTheExtendedResultWhereDoubleRoundingWouldNot) {
  // X = (1 + 2^-12)^2 + 2^-60 = 1 + 2^-11 + 2^-24 + 2^-60. Rounded to double
  // that is exactly halfway between two singles and goes down to the even
  // one; extended precision keeps the 2^-60 and rounds up.
  const float a = 1.0f + std::ldexp(1.0f, -12), t = std::ldexp(1.0f, -30);
  const TVector u{0, a, t}, v{0, -t, a};
  const float viaDouble = static_cast<float>(static_cast<double>(a) * a - static_cast<double>(t) * -t);
  const TVector expected = extended::Cross(u, v);
  ASSERT_NE(viaDouble, expected.X);
  TVector c;
  CrossProduct(u, v, c);
  EXPECT_TRUE(SameBits(c, expected));
  // Without the 2^-60 the difference 1 + 2^-24 is exact in double, halfway
  // too, and goes down to the even single either way.
  const TVector w{0, std::ldexp(1.0f, -11), a}, exact = extended::Cross(TVector{0, a, 1}, w);
  CrossProduct(TVector{0, a, 1}, w, c);
  EXPECT_EQ(exact.X, 1.0f);
  EXPECT_TRUE(SameBits(c, exact));
}

}  // namespace
}  // namespace plicorama
