/*
 * Checks the generator against hand-computed values; its whole state is the global RandSeed, so a
 * test sets that before drawing.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

namespace plicorama {
namespace {

TEST(Random, FollowsTheLinearCongruentialSequenceFromSeedZero) {
  RandSeed = 0;
  // seed 1: 1 * 1000 / 2^32 = 0
  EXPECT_EQ(Random(1000), 0);
  EXPECT_EQ(RandSeed, 1u);
  // seed 134775814: 134775814 * 1000 / 2^32 = 31
  EXPECT_EQ(Random(1000), 31);
  EXPECT_EQ(RandSeed, 134775814u);
  // The next seed wraps modulo 2^32.
  const uint32_t expected = static_cast<uint32_t>(134775814ull * 134775813ull + 1ull);
  // RandomReal takes one step of the same seed and divides the new seed by 2^32, giving a value
  // below 1.
  const double r = RandomReal();
  EXPECT_EQ(RandSeed, expected);
  EXPECT_DOUBLE_EQ(r, expected / 4294967296.0);
}

TEST(Random, StaysBelowN) {
  RandSeed = 12345;
  for (int i = 0; i < 10000; ++i) {
    const int32_t r = Random(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
  }
}

}  // namespace
}  // namespace plicorama
