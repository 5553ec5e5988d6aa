/*
 * Exercises the disk-and-band skeleton without any knot text: the single-disk layout is checked
 * field by field, and the other cases fill a skeleton by hand. They size it with ResetSkeleton,
 * set the counts and slot numbers, then store the references AddAttachment returns as band ends. A
 * reference names a disk and an index in its attachment list, so sorting that list has to rewrite
 * the band ends too.
 */
#include "layout/skeleton.h"

#include <gtest/gtest.h>

#include "tests/support/skeleton_checks.h"

namespace plicorama {
namespace {

TEST(SingleDiskLayout, OneDiskWithFourSlotsAndNoBand) {
  TSeiffert S;
  TParams settings = DefaultParams();
  BuildSingleDiskLayout(S, settings);
  EXPECT_EQ(S.NDisks, 1);
  EXPECT_EQ(S.NBands, 0);
  EXPECT_EQ(S.Disks.Length(), 2);
  EXPECT_EQ(S.Bands.Length(), 1);
  const TDisk& d = S.Disks[1];
  EXPECT_EQ(d.NSlots, 4);
  EXPECT_EQ(d.NRows, 3);
  EXPECT_EQ(d.NAttach, 0);
  EXPECT_TRUE(d.Side);
  EXPECT_EQ(d.Diameter, settings.Diameter);
  EXPECT_EQ(d.Thickness, settings.Height);
  EXPECT_EQ(d.AxisV.Y, -1.0f);
}

// A disk holding attachments at the given slots, each the EndA of its own
// band whose EndB sits on a second disk.
TSeiffert DiskWithSlots(std::initializer_list<int> slots) {
  TSeiffert S;
  // Disks and bands are used from index 1, so two disks need length 3 and four slots need band
  // length 5.
  ResetSkeleton(S, 3, static_cast<int64_t>(slots.size()) + 1);
  S.NDisks = 2;
  S.Disks[1].NSlots = S.Disks[2].NSlots = 8;
  int band = 0;
  for (const int slot : slots) {
    ++band;
    S.NBands = band;
    S.Bands[band].EndA = AddAttachment(S, 1, slot, 0, band);
    S.Bands[band].EndB = AddAttachment(S, 2, 0, 1, band);
  }
  return S;
}

TEST(SortAttachments, StableByslotAndBandEndsFollowTheirData) {
  TSeiffert S = DiskWithSlots({6, 2, 2, 0});
  SortAttachments(S, 1);
  const int expectedSlots[] = {0, 2, 2, 6};
  const int expectedBands[] = {4, 2, 3, 1};  // the two slot-2 attachments keep their order
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(S.Disks[1].Attach[i].Slot, expectedSlots[i - 1]);
    EXPECT_EQ(S.Disks[1].Attach[i].Band, expectedBands[i - 1]);
  }
  EXPECT_SKELETON_VALID(S, "after sorting");
}

TEST(SwapAttachments, ABandWithBothEndsOnTheDiskKeepsEachEndOnItsData) {
  TSeiffert S;
  ResetSkeleton(S, 2, 2);
  S.NDisks = 1;
  S.NBands = 1;
  S.Disks[1].NSlots = 8;
  TTube& band = S.Bands[1];
  band.EndA = AddAttachment(S, 1, 4, 2, 1);
  band.EndB = AddAttachment(S, 1, 0, 2, 1);
  SortAttachments(S, 1);
  // Both attachments carry band 1, so the band number alone cannot tell which end moved. Slot 4
  // was added first, at index 1; sorting puts slot 0 before it, so EndA becomes {1, 2}.
  EXPECT_EQ(AttachmentAt(S, band.EndA).Slot, 4) << "EndA must still be the slot-4 end";
  EXPECT_EQ(AttachmentAt(S, band.EndB).Slot, 0);
  EXPECT_EQ(band.EndA, (TAttachRef{1, 2}));
  EXPECT_SKELETON_VALID(S, "self-loop band");
}

TEST(AddAttachment, A51stAttachmentRaisesTheBoundsError) {
  TSeiffert S;
  ResetSkeleton(S, 2, 1);
  S.NDisks = 1;
  for (int i = 0; i < kMaxAttachments; ++i) AddAttachment(S, 1, 0, 0, 0);
  // The failed call must leave the count at the limit, not one past it.
  EXPECT_THROW(AddAttachment(S, 1, 0, 0, 0), BoundsError);
  EXPECT_EQ(S.Disks[1].NAttach, kMaxAttachments);
}

}  // namespace
}  // namespace plicorama
