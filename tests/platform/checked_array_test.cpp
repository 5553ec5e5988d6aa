/*
 * Pins down the bounds rules of the resizable and fixed-range arrays: a bad index throws
 * BoundsError, a negative length throws RangeError, and copies share no elements.
 */
#include "platform/checked_array.h"

#include <gtest/gtest.h>

namespace plicorama {
namespace {

TEST(DynArray, IndexOutsideLengthThrowsBoundsError) {
  IntegerArray a(4);
  a[0] = 7;
  a[3] = 9;
  EXPECT_EQ(a[0], 7);
  EXPECT_EQ(a[3], 9);
  EXPECT_THROW(a[4], BoundsError);
  EXPECT_THROW(a[-1], BoundsError);
  IntegerArray empty;
  EXPECT_THROW(empty[0], BoundsError);
}

TEST(DynArray, SetLengthKeepsLeadingElementsAndClearsNewOnes) {
  BooleanArray b(2);
  b[0] = true;
  b[1] = true;
  b.SetLength(4);
  EXPECT_TRUE(b[0]);
  EXPECT_TRUE(b[1]);
  EXPECT_FALSE(b[2]);
  EXPECT_FALSE(b[3]);
  // Shrinking takes effect on the index check at once: index 1 was valid under length 4 and is
  // refused under length 1.
  b.SetLength(1);
  EXPECT_EQ(b.Length(), 1);
  EXPECT_THROW(b[1], BoundsError);
  EXPECT_THROW(b.SetLength(-1), RangeError);
}

TEST(DynArray, CopyIsDeep) {
  IntegerArray a{1, 2, 3};
  IntegerArray b = a;
  b[1] = 20;
  EXPECT_EQ(a[1], 2);
  EXPECT_EQ(b[1], 20);
}

TEST(FixedArray, BoundsFollowTheDeclaredRange) {
  // Both limits are inclusive, so 50 is usable, while 0 is refused because indexing starts at the
  // declared 1.
  FixedArray<int, 1, 50> a;
  a[1] = 1;
  a[50] = 50;
  EXPECT_EQ(a[50], 50);
  EXPECT_THROW(a[0], BoundsError);
  EXPECT_THROW(a[51], BoundsError);
  try {
    a[51];
  } catch (const BoundsError& e) {
    EXPECT_STREQ(e.what(), "Range check error: index 51 lies outside 1..50");
  }
}

}  // namespace
}  // namespace plicorama
