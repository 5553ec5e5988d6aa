#include "layout/split_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "layout/skeleton.h"
#include "tests/support/braid_surface.h"
#include "tests/support/knot_words.h"
#include "tests/support/skeleton_checks.h"
#include "tests/support/startup_settings.h"

namespace plicorama {
namespace {

using testing::ParsedSurface;

TParams SplitSettings(const std::string& text, int splitAt) {
  TParamsControls c = testing::StartupControls(testing::CrossingsOf(text), 2, testing::kSplit);
  c.ud_split = splitAt;
  return ParamsFromControls(c, {});
}

TSeiffert BuildSplit(const std::string& text, int splitAt, TSplitRotations& rotations) {
  TSeiffert S = ParsedSurface(text);
  BuildSplitLayout(S, SplitSettings(text, splitAt), rotations);
  return S;
}

// The layout's own slots, before any turn: no search, no rotation.
TSeiffert BuildUnturned(const std::string& text, int splitAt) {
  TSplitRotations none{false, 0, 0};
  return BuildSplit(text, splitAt, none);
}

int SlotA(const TSeiffert& S, int band) { return AttachmentAt(S, S.Bands[band].EndA).Slot; }
int SlotB(const TSeiffert& S, int band) { return AttachmentAt(S, S.Bands[band].EndB).Slot; }

double SlotAngle(const TSeiffert& S, TAttachRef end) {
  return 2 * std::numbers::pi * AttachmentAt(S, end).Slot / S.Disks[end.Disk].NSlots;
}

TEST(SplitLayout, FigureEightAtTwoStandsInTwoColumns) {
  const TSeiffert S = BuildUnturned("AbAb", 2);
  const TParams settings = SplitSettings("AbAb", 2);
  const double D = settings.Diameter, G = settings.Distance, H = settings.Height;
  ASSERT_EQ(S.NDisks, 3);
  ASSERT_EQ(S.NBands, 4);
  EXPECT_EQ(S.Disks.Length(), 4);
  EXPECT_EQ(S.Bands.Length(), 5);
  EXPECT_FLOAT_EQ(S.Disks[1].Center.X, static_cast<float>(-(D + G) / 2));
  EXPECT_EQ(S.Disks[1].Center.Z, 0.0f);
  EXPECT_FLOAT_EQ(S.Disks[2].Center.X, static_cast<float>((D + G) / 2));
  EXPECT_EQ(S.Disks[2].Center.Z, 0.0f);
  EXPECT_FLOAT_EQ(S.Disks[3].Center.X, static_cast<float>((D + G) / 2));
  EXPECT_FLOAT_EQ(S.Disks[3].Center.Z, static_cast<float>(H + G));
  for (int d = 1; d <= 3; ++d) {
    EXPECT_EQ(S.Disks[d].NSlots, 8) << "disk " << d;
    EXPECT_EQ(S.Disks[d].Diameter, D);
    EXPECT_EQ(S.Disks[d].Thickness, H);
  }
  // Left column: crossings 1 and 3 at slots 2 and 6 (two crossings, step 2);
  // right column: all four at the mirrored slots 7, 5, 3, 1.
  const testing::TBandExpectation bands[] = {{1, 2, 2, 7, 1}, {2, 5, 3, 5, -1}, {1, 6, 2, 3, 1}, {2, 1, 3, 1, -1}};
  for (int b = 1; b <= 4; ++b) {
    testing::ExpectBand(S, b, bands[b - 1]);
    EXPECT_EQ(AttachmentAt(S, S.Bands[b].EndA).EndKind, 0);
    EXPECT_EQ(AttachmentAt(S, S.Bands[b].EndB).EndKind, 1);
  }
  // Odd bands: the columns keep their opposite sides.
  EXPECT_TRUE(S.Disks[1].Side);
  EXPECT_FALSE(S.Disks[2].Side);
  EXPECT_FALSE(S.Disks[3].Side);
  EXPECT_TRUE(S.Orientable);
  EXPECT_SKELETON_VALID(S, "AbAb split at 2");
}

TEST(SplitLayout, AttachmentsEndInIncreasingSlotOrder) {
  // "AAA" at 2: the right disk gets the mirrored slots 5, 3, 1 of 6 in
  // crossing order.
  for (const bool search : {false, true}) {
    TSplitRotations rotations{search, 0, 0};
    const TSeiffert S = BuildSplit("AAA", 2, rotations);
    for (int d = 1; d <= S.NDisks; ++d)
      for (int i = 1; i < S.Disks[d].NAttach; ++i)
        EXPECT_LT(S.Disks[d].Attach[i].Slot, S.Disks[d].Attach[i + 1].Slot) << "disk " << d << " search " << search;
    EXPECT_SKELETON_VALID(S, "AAA split at 2");
  }
  const TSeiffert S = BuildUnturned("AAA", 2);
  EXPECT_EQ(SlotB(S, 1), 5) << "sorting keeps every band end on its slot";
  EXPECT_EQ(SlotB(S, 3), 1);
}

TEST(SplitLayout, EvenBandsJoinSidesTheOtherWayRound) {
  const struct {
    const char* text;
    int splitAt;
    std::vector<bool> sides;
  } cases[] = {
      {"A2A2A2", 2, {true, true}},           // across the split, even: equal sides
      {"A2A2A2", 0, {false, true}},          // inside the right column, even: opposite sides
      {"A2A2A2", 3, {true, false}},          // inside the left column
      {"AAA", 2, {true, false}},             // odd across: the columns' sides
      {"A2B2", 2, {true, true, false}},      // even across, then even inside
      {"A3B2", 2, {true, false, true}},      // odd across, then even inside
      {"A2Ab", 2, {true, true, true}},       // mixed: the first band met decides
  };
  for (const auto& c : cases) {
    const TSeiffert S = BuildUnturned(c.text, c.splitAt);  // the attachment order decides which band comes first
    ASSERT_EQ(S.NDisks, static_cast<int>(c.sides.size())) << c.text;
    for (int d = 1; d <= S.NDisks; ++d)
      EXPECT_EQ(S.Disks[d].Side, c.sides[d - 1]) << c.text << " at " << c.splitAt << " disk " << d;
    EXPECT_TRUE(S.Orientable) << c.text;
  }
}

TEST(SplitLayout, OddWordsKeepTheColumnsOppositeSides) {
  for (const std::string& word : testing::ButtonAndTableWords()) {
    TSeiffert S = ParsedSurface(word);
    bool odd = S.NCross > 0;
    for (int j = 1; j <= S.NCross; ++j) odd &= S.Mults[j] % 2 != 0;
    if (!odd) continue;
    for (const int at : {0, 2, 3, 10}) {
      TSplitRotations rotations;
      BuildSplitLayout(S, SplitSettings(word, at), rotations);
      for (int d = 1; d <= S.NDisks; ++d) EXPECT_EQ(S.Disks[d].Side, d < at) << word << " at " << at << " disk " << d;
    }
  }
}

TEST(SplitLayout, TheSearchTurnsTheSplitBandsToFaceEachOther) {
  // "AAA" at 2: all three bands cross the split. The best turn puts an end
  // of the left disk at angle 0 and of the right disk at angle pi (towards
  // the gap), and every band's two ends at one height in y.
  TSplitRotations rotations{true, 1, 1};
  const TSeiffert S = BuildSplit("AAA", 2, rotations);
  const TSeiffert unturned = BuildUnturned("AAA", 2);
  bool leftFacesGap = false, rightFacesGap = false;
  for (int b = 1; b <= 3; ++b) {
    const double a = SlotAngle(S, S.Bands[b].EndA), e = SlotAngle(S, S.Bands[b].EndB);
    EXPECT_NEAR(std::sin(a), std::sin(e), 1e-9) << "band " << b;
    leftFacesGap |= std::fabs(std::cos(a) - 1) < 1e-9;
    rightFacesGap |= std::fabs(std::cos(e) + 1) < 1e-9;
    EXPECT_EQ(SlotA(S, b), (SlotA(unturned, b) + rotations.R1) % 6) << "band " << b;
    EXPECT_EQ(SlotB(S, b), (SlotB(unturned, b) + rotations.R2) % 6) << "band " << b;
  }
  EXPECT_TRUE(leftFacesGap);
  EXPECT_TRUE(rightFacesGap);

  // Without the search the record's rotations are applied as they stand.
  rotations.AutoTwist = false;
  const TSeiffert again = BuildSplit("AAA", 2, rotations);
  for (int b = 1; b <= 3; ++b) {
    EXPECT_EQ(SlotA(again, b), SlotA(S, b));
    EXPECT_EQ(SlotB(again, b), SlotB(S, b));
  }
}

TEST(SplitLayout, AFoundRotationIsKeptBeyondTheUpDownRange) {
  // The right bottom disk gets 104 slots (52 crossings in its column); its
  // one split band, the 26th crossing, sits at slot 53 and faces the gap
  // when turned by 103 slots. The left disk's end, at slot 2 of 8, by 6.
  const std::string word = std::string(25, 'C') + "A" + std::string(26, 'E');
  TSplitRotations rotations;
  const TSeiffert S = BuildSplit(word, 2, rotations);
  ASSERT_EQ(S.Disks[2].NSlots, 104);
  EXPECT_EQ(rotations.R1, 6);
  EXPECT_EQ(rotations.R2, 103);
  EXPECT_EQ(SlotA(S, 26), 0);
  EXPECT_EQ(SlotB(S, 26), 52);
  EXPECT_SKELETON_VALID(S, "a column of 52 crossings");
}

TEST(SplitLayout, WithoutTwoBottomDisksTheRecordsRotationTurnsEveryDisk) {
  const struct {
    int splitAt;
    bool low;  // all disks in the left column
  } cases[] = {{0, false}, {1, false}, {4, true}, {10, true}};
  for (const auto& c : cases) {
    const TSeiffert unturned = BuildUnturned("AbAb", c.splitAt);
    TSplitRotations rotations{true, 5, 3};
    const TSeiffert S = BuildSplit("AbAb", c.splitAt, rotations);
    EXPECT_EQ(rotations.R1, 5) << "no search writes nothing";
    EXPECT_EQ(rotations.R2, 3);
    const int r = c.low ? 5 : 3;
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(S.Disks[d].Side, c.low) << "at " << c.splitAt << " disk " << d;
    for (int b = 1; b <= 4; ++b) {
      const int n = S.Disks[1].NSlots;
      EXPECT_EQ(SlotA(S, b), (SlotA(unturned, b) + r) % n) << "at " << c.splitAt << " band " << b;
      EXPECT_EQ(SlotB(S, b), (SlotB(unturned, b) + r) % n) << "at " << c.splitAt << " band " << b;
    }
  }
}

TEST(SplitLayout, WithoutSplitBandsTheSearchChoosesNoTurn) {
  // "CC" at 2: disk 1 alone on the left, no band reaches it.
  TSplitRotations rotations;
  const TSeiffert S = BuildSplit("CC", 2, rotations);
  EXPECT_EQ(rotations.R1, 0);
  EXPECT_EQ(rotations.R2, 0);
  EXPECT_EQ(S.Disks[1].NAttach, 0);
  EXPECT_SKELETON_VALID(S, "CC split at 2");
}

TEST(SplitLayout, AnyRotationLeavesEverySlotOnTheDisk) {
  const TSeiffert unturned = BuildUnturned("AbAb", 2);
  for (const auto& [r1, r2] : {std::pair{-13, 250}, std::pair{8, -8}, std::pair{-2147483647 - 1, 2147483647}}) {
    TSplitRotations rotations{false, r1, r2};
    const TSeiffert S = BuildSplit("AbAb", 2, rotations);
    EXPECT_SKELETON_VALID(S, "rotations " + std::to_string(r1) + ", " + std::to_string(r2));
    for (int b = 1; b <= 4; ++b) {
      const int64_t r = S.Bands[b].EndA.Disk == 1 ? r1 : r2;
      EXPECT_EQ(SlotA(S, b), ((SlotA(unturned, b) + r) % 8 + 8) % 8) << "band " << b;
    }
  }
}

TEST(SplitLayout, AFiftyFirstAttachmentFailsBeforeTheArraysAreSized) {
  TSplitRotations rotations;
  EXPECT_NO_THROW(BuildSplit(std::string(50, 'A'), 2, rotations));
  EXPECT_THROW(BuildSplit(std::string(51, 'A'), 2, rotations), BoundsError);
  TSeiffert S = BuildUnturned("AbAb", 2);
  ParseKnotText(std::string(100000, 'A'), {}, S.Gens, S.Mults, S.FlipMask, S.BracketMask, S.NCross, S.NStrands);
  EXPECT_THROW(BuildSplitLayout(S, SplitSettings("AbAb", 2), rotations), BoundsError);
  EXPECT_EQ(S.Bands.Length(), 5) << "the long word sized no band array";
}

}  // namespace
}  // namespace plicorama
