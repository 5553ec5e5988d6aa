/*
 * Checks that 32-bit arithmetic, narrowing casts and conversions from double throw when the result
 * does not fit, rather than wrapping.
 */
#include "platform/checked_int.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/rounding.h"

namespace plicorama {
namespace {

TEST(CheckedInt, OverflowThrowsAndInRangeResultsPass) {
  EXPECT_EQ(CheckedAdd(INT32_MAX - 1, 1), INT32_MAX);
  EXPECT_THROW(CheckedAdd(INT32_MAX, 1), OverflowError);
  EXPECT_THROW(CheckedSub(INT32_MIN, 1), OverflowError);
  // 46340 is the largest int whose square fits: 46341 squared is 2147488281, which passes
  // INT32_MAX (2147483647) by 4634.
  EXPECT_EQ(CheckedMul(46340, 46340), 2147395600);
  EXPECT_THROW(CheckedMul(46341, 46341), OverflowError);
  EXPECT_THROW(CheckedNeg(INT32_MIN), OverflowError);
  EXPECT_EQ(CheckedCast<int16_t>(32767), 32767);
  EXPECT_THROW(CheckedCast<int16_t>(32768), OverflowError);
  EXPECT_THROW(CheckedCast<uint32_t>(-1), OverflowError);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const struct {
    double x;
    int32_t rounded;
  } cases[] = {{6.5, 6}, {7.5, 8}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.4999, 1}, {2.6, 3}, {-0.4, 0}};
  for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.x), c.rounded) << c.x;
}

TEST(Rounding, OutOfRangeOrNaNThrows) {
  EXPECT_THROW(RoundToInt(3e9), RangeError);
  EXPECT_THROW(RoundToInt(std::nan("")), RangeError);
  // Truncation drops the fraction towards zero, so -2.9 gives -2, where both flooring and rounding
  // would give -3.
  EXPECT_EQ(TruncToInt(-2.9), -2);
  EXPECT_THROW(TruncToInt(-3e9), RangeError);
}

}  // namespace
}  // namespace plicorama
