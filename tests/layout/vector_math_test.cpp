#include "layout/vector_math.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace plicorama
