#include "layout/band_cleanup.h"

#include <gtest/gtest.h>

#include <string>

#include "layout/skeleton.h"
#include "layout/stacked_layout.h"
#include "tests/support/braid_surface.h"
#include "tests/support/skeleton_checks.h"

namespace plicorama {
namespace {

TSeiffert Stacked(const std::string& text) {
  TParamsControls c;
  c.ud_diameter = 60;
  c.ud_height = 2;
  c.ud_distance = 83;
  TSeiffert S = testing::ParsedSurface(text);
  BuildStackedLayout(S, ParamsFromControls(c, {}));
  return S;
}

int BandOfAttachment(const TSeiffert& S, int Disk, int Index) { return S.Disks[Disk].Attach[Index].Band; }

TEST(ReduceTwists, CancelsOppositeTwistsAndInvertsTheSideOnlyForOddOnes) {
  struct Case {
    const char* Text;
    int TwistA, TwistB;    // bands 1 and 2 after the pass
    bool Disk1SideFlips;   // against the layout's side
    bool Changes;
  };
  // Disk 1 of these two-strand words holds exactly the two bands.
  const Case cases[] = {
      {"Aa", 0, 0, true, true},
      // An even twist keeps the relation of the two disks' sides: inverting
      // the disk would contradict both now untwisted bands.
      {"A2a2", 0, 0, false, true},
      {"A2A2", 2, 2, false, false},
      {"A2a", 2, -1, false, false},  // twists that do not cancel exactly
      {"AA", 1, 1, false, false},
  };
  for (const Case& c : cases) {
    TSeiffert S = Stacked(c.Text);
    ASSERT_EQ(S.Disks[1].NAttach, 2) << c.Text;
    const bool side1 = S.Disks[1].Side, side2 = S.Disks[2].Side;
    EXPECT_EQ(CancelTwistPairs(S), c.Changes) << c.Text;
    EXPECT_EQ(S.Bands[1].Twist, c.TwistA) << c.Text;
    EXPECT_EQ(S.Bands[2].Twist, c.TwistB) << c.Text;
    EXPECT_EQ(S.Disks[1].Side != side1, c.Disk1SideFlips) << c.Text;
    EXPECT_EQ(S.Disks[2].Side, side2) << c.Text << ": disk 2 then sees two untwisted bands";
    EXPECT_FALSE(CancelTwistPairs(S)) << c.Text << ": a second pass finds nothing";
    ReduceTwists(S);
    EXPECT_EQ(S.Disks[1].Side != side1, c.Disk1SideFlips) << c.Text << ": ReduceTwists stops when nothing changes";
    EXPECT_SKELETON_VALID(S, c.Text);
  }
}

TEST(MergeMultiTwistBands, AChainOfTwoBandDisksCollapsesIntoOneBandWithTheSummedTwist) {
  // Strands 1..5, a band between each pair of neighbours: disks 2, 3, 4 hold
  // two bands each.
  TSeiffert S = Stacked("AbC3D");
  ASSERT_EQ(S.NDisks, 5);
  MergeMultiTwistBands(S);
  EXPECT_SKELETON_VALID(S, "AbC3D");
  ASSERT_EQ(S.NDisks, 2);
  ASSERT_EQ(S.NBands, 1);
  EXPECT_EQ(S.Bands[1].Twist, 1 - 1 + 3 + 1);
  EXPECT_EQ(S.Bands[1].EndA.Disk + S.Bands[1].EndB.Disk, 3) << "from the first disk to the former fifth";
  EXPECT_EQ(S.Disks[2].Attach[1].Disk, 2) << "the disk indices above a removed disk drop by one";
}

TEST(MergeMultiTwistBands, MergesAtTheHighestDiskFirstAndNeverAtABandJoiningADiskToItself) {
  TSeiffert S = Stacked("Aa3");
  ASSERT_TRUE(MergeBandsAtDisk(S));
  // Disk 2 went; its two bands became one band that joins disk 1 to itself.
  EXPECT_EQ(S.NDisks, 1);
  ASSERT_EQ(S.NBands, 1);
  EXPECT_EQ(S.Bands[1].Twist, 1 - 3);
  EXPECT_EQ(S.Bands[1].EndA.Disk, 1);
  EXPECT_EQ(S.Bands[1].EndB.Disk, 1);
  EXPECT_EQ(BandOfAttachment(S, 1, 1), 1);
  EXPECT_EQ(BandOfAttachment(S, 1, 2), 1);
  EXPECT_SKELETON_VALID(S, "Aa3 merged");
  EXPECT_FALSE(MergeBandsAtDisk(S)) << "the band joins the disk to itself";
}

TEST(DeleteRecords, MovedRecordsKeepEveryReference) {
  TSeiffert S = Stacked("AbAbCC");
  ASSERT_EQ(S.NBands, 6);
  // Band 2 ("b") goes: the bands above move down and their attachments follow.
  const TAttachRef endOfBand5 = S.Bands[5].EndA;
  DeleteBand(S, 2);
  EXPECT_EQ(S.NBands, 5);
  EXPECT_EQ(S.Bands[4].EndA, endOfBand5);
  EXPECT_EQ(AttachmentAt(S, endOfBand5).Band, 4);
  DeleteBand(S, 9);  // not there: nothing happens
  EXPECT_EQ(S.NBands, 5);
}

// Two disks side by side with eight slots; the attachment of disk 1 sits at
// the slot facing away from disk 2.
TSeiffert AdjustFixture(int SlotOfNeighbour) {
  TSeiffert S;
  ResetSkeleton(S, 3, 3);
  S.NDisks = 2;
  for (int d = 1; d <= 2; ++d) {
    SetHorizontalDiskFrame(S.Disks[d]);
    S.Disks[d].NSlots = 8;
  }
  SetVector(S.Disks[2].Center, 100, 0, 0);  // slot 0 of disk 1 faces it
  S.NBands = 2;
  S.Bands[1].EndA = AddAttachment(S, 1, 4, 0, 1);
  S.Bands[1].EndB = AddAttachment(S, 2, 4, 0, 1);
  S.Bands[2].EndA = AddAttachment(S, 1, SlotOfNeighbour, 0, 2);
  S.Bands[2].EndB = AddAttachment(S, 2, 3, 0, 2);
  return S;
}

TEST(AdjustAttachmentSlots, AnEndPointingAwayFromItsFarDiskMovesTwoSlots) {
  struct Case {
    int Neighbour;     // slot of the other attachment on disk 1
    int Expected;      // slot of attachment 1 afterwards
  };
  for (const Case c : {Case{7, 2}, Case{2, 6}}) {
    TSeiffert S = AdjustFixture(c.Neighbour);
    AdjustAttachmentSlots(S, 1);
    EXPECT_EQ(S.Disks[1].Attach[1].Slot, c.Expected) << "neighbour at slot " << c.Neighbour;
    EXPECT_EQ(S.Disks[1].Attach[2].Slot, c.Neighbour) << "not opposite its target: not moved";
  }
  // Both candidates taken: the slot stays.
  TSeiffert S = AdjustFixture(2);
  S.Disks[1].Attach[2].Slot = 2;
  AddAttachment(S, 1, 6, 0, 2);
  S.Disks[1].NAttach = 3;
  S.Disks[1].Attach[3].Slot = 6;
  AdjustAttachmentSlots(S, 1);
  EXPECT_EQ(S.Disks[1].Attach[1].Slot, 4);
}

}  // namespace
}  // namespace plicorama
