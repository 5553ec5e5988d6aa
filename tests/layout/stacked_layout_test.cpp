/*
 * Checks the layout that turns a parsed braid word into a stack of horizontal disks joined by one
 * band per crossing. Build parses the text with its flip letters and then runs BuildStackedLayout,
 * and the tests read the resulting skeleton. Without flips, each strand has a disk; flipping a
 * position removes its two strand disks and, where a ring can be formed, puts upright disks in a
 * circle instead. The later cases cover the attachment limit, rebuilding in a used skeleton, and a
 * sweep over many words and flips.
 */
#include "layout/stacked_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "knots/knot_text.h"
#include "tests/support/braid_surface.h"
#include "tests/support/knot_words.h"
#include "tests/support/skeleton_checks.h"

namespace plicorama {
namespace {

constexpr double kPi = std::numbers::pi;

// The start-up shape: "Diameter" 60, "Height" 2, "Distance" 83.
TParams StartupShape() {
  // The shape passes through the control conversion, so the tests compare with the fields of the
  // resulting TParams instead of repeating 60, 2 and 83.
  TParamsControls c;
  c.ud_diameter = 60;
  c.ud_height = 2;
  c.ud_distance = 83;
  return ParamsFromControls(c, {});
}

TSeiffert Build(const std::string& text, const std::string& flipLetters = "", const TParams& settings = StartupShape()) {
  TSeiffert S = testing::ParsedSurface(text, flipLetters);
  BuildStackedLayout(S, settings);
  return S;
}

// Angle of a ring disk on its circle, from its outward normal (c, -s, 0).
double RingAngle(const TDisk& d) {
  // Y is negated because the normal holds -s. atan2 gives values from -pi to pi, and adding a full
  // turn to negative ones makes them sortable from 0 up: normal (0, 1, 0) gives -pi/2, hence 3
  // pi/2.
  double a = std::atan2(-double{d.Normal.Y}, double{d.Normal.X});
  return a < 0 ? a + 2 * kPi : a;
}

// Strand disks lie flat with their normal along +z, while ring disks have a z component near 0, so
// this one component separates them.
bool OnStrandDisk(const TSeiffert& S, TAttachRef r) { return std::fabs(S.Disks[r.Disk].Normal.Z - 1.0f) < 1e-6; }

TEST(StackedLayout, TrefoilHasTwoDisksAndThreeOddBands) {
  const TParams settings = StartupShape();
  const TSeiffert S = Build("AAA");
  ASSERT_EQ(S.NDisks, 2);
  ASSERT_EQ(S.NBands, 3);
  EXPECT_EQ(S.Disks[1].Center.Z, 0.0f);
  EXPECT_FLOAT_EQ(S.Disks[2].Center.Z, static_cast<float>(settings.Height + settings.Distance));
  for (int d = 1; d <= 2; ++d) {
    EXPECT_EQ(S.Disks[d].NSlots, 6);
    ASSERT_EQ(S.Disks[d].NAttach, 3);
    // Each crossing takes two slots, so three crossings give 6 slots with attachments at 0, 2 and
    // 4.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(S.Disks[d].Attach[i].Slot, 2 * (i - 1));
    EXPECT_TRUE(S.Disks[d].Side) << "odd twists join equal sides";
  }
  for (int b = 1; b <= 3; ++b) EXPECT_EQ(S.Bands[b].Twist, 1);
  EXPECT_EQ(S.Disks[1].Attach[1].EndKind, 0);
  EXPECT_EQ(S.Disks[2].Attach[1].EndKind, 1);
  EXPECT_TRUE(S.Orientable);
  EXPECT_SKELETON_VALID(S, "AAA");
}

TEST(StackedLayout, FigureEightBandsAlternateBetweenTheDiskPairs) {
  const TSeiffert S = Build("AbAb");
  ASSERT_EQ(S.NDisks, 3);
  // Lower and upper end at one slot.
  const testing::TBandExpectation bands[] = {{1, 0, 2, 0, 1}, {2, 2, 3, 2, -1}, {1, 4, 2, 4, 1}, {2, 6, 3, 6, -1}};
  // Slots count crossings of the whole word, not of one disk: crossing j sits at slot 2(j - 1) on
  // both its disks. Disk 1 therefore uses only 0 and 4, and disk 3 only 2 and 6, of the 8 slots.
  for (int b = 1; b <= 4; ++b) testing::ExpectBand(S, b, bands[b - 1]);
  for (int d = 1; d <= 3; ++d) EXPECT_EQ(S.Disks[d].NSlots, 8);
  EXPECT_TRUE(S.Orientable);
  EXPECT_SKELETON_VALID(S, "AbAb");
}

TEST(StackedLayout, EvenAndOddBandsBetweenTwoDisksConflict) {
  const TSeiffert S = Build("A2A");
  EXPECT_EQ(S.Bands[1].Twist, 2);
  EXPECT_EQ(S.Bands[2].Twist, 1);
  // The first band, with an even twist, settles the sides of the two disks. The odd second band
  // needs equal sides and cannot have them, so the later band carries the conflict and the surface
  // stops being orientable.
  EXPECT_FALSE(S.Bands[1].SideConflict);
  EXPECT_TRUE(S.Bands[2].SideConflict);
  EXPECT_FALSE(S.Orientable);
}

TEST(StackedLayout, TaperWidensTheBottomOrTheTop) {
  TParams settings = StartupShape();
  const double D = settings.Diameter;
  settings.Taper = 0.1;
  TSeiffert S = Build("AB", "", settings);
  // The narrowest disk keeps the plain diameter and each step away from it adds the taper's
  // absolute value. With three disks and 0.1, the bottom is two steps from the top and gains 0.2;
  // a negative taper counts from the bottom.
  EXPECT_DOUBLE_EQ(S.Disks[1].Diameter, D + 0.2);
  EXPECT_DOUBLE_EQ(S.Disks[2].Diameter, D + 0.1);
  EXPECT_DOUBLE_EQ(S.Disks[3].Diameter, D);
  settings.Taper = -0.1;
  S = Build("AB", "", settings);
  EXPECT_DOUBLE_EQ(S.Disks[1].Diameter, D);
  EXPECT_DOUBLE_EQ(S.Disks[2].Diameter, D + 0.1);
  EXPECT_DOUBLE_EQ(S.Disks[3].Diameter, D + 0.2);
}

TEST(StackedLayout, AFlippedTrefoilBecomesAClosedRingOfThreeDisks) {
  const TParams settings = StartupShape();
  // A # in the text and the flip letter A must lead to the same ring.
  for (const auto& [text, letters] : {std::pair{"AAA#", ""}, std::pair{"AAA", "A"}}) {
    const TSeiffert S = Build(text, letters);
    ASSERT_EQ(S.NDisks, 3) << text;
    std::vector<double> angles;
    for (int d = 1; d <= 3; ++d) {
      const TDisk& disk = S.Disks[d];
      EXPECT_NEAR(disk.Normal.Z, 0, 1e-6) << "ring disks stand upright";
      // The ring's centre height is midway between the two strand disks it replaces, at 0 and
      // Height + Distance.
      EXPECT_FLOAT_EQ(disk.Center.Z, static_cast<float>(0.5 * (settings.Height + settings.Distance)));
      EXPECT_EQ(disk.NSlots, 8);
      angles.push_back(RingAngle(disk));
    }
    // Sorting keeps the check independent of the order in which the ring disks are numbered. Three
    // disks stand 2 pi/3 apart, starting at pi/3.
    std::sort(angles.begin(), angles.end());
    EXPECT_NEAR(angles[0], kPi / 3, 1e-6);
    EXPECT_NEAR(angles[1], kPi, 1e-6);
    EXPECT_NEAR(angles[2], 5 * kPi / 3, 1e-6);
    for (int b = 1; b <= 3; ++b) {
      // The same crossings have twist 1 in the unflipped trefoil; flipping turns the sign.
      EXPECT_EQ(S.Bands[b].Twist, -1) << text << " band " << b;
      EXPECT_FALSE(OnStrandDisk(S, S.Bands[b].EndA));
      EXPECT_FALSE(OnStrandDisk(S, S.Bands[b].EndB));
    }
    EXPECT_SKELETON_VALID(S, text);
  }
}

TEST(StackedLayout, AnOpenChainOfCrossingsOnItsOwnPositionLeavesNoDisk) {
  const TSeiffert S = Build("AAA", "[A]");
  // With no disk left there is nothing to attach to, so any band still counted must have a nil
  // EndA.
  EXPECT_EQ(S.NDisks, 0);
  for (int b = 1; b <= S.NBands; ++b) EXPECT_TRUE(S.Bands[b].EndA.IsNil()) << "band " << b;
}

TEST(StackedLayout, AnchorsOfTheNeighbourPositionCarryTheRing) {
  const TSeiffert S = Build("ABAB", "A");
  ASSERT_EQ(S.NDisks, 3);
  EXPECT_NEAR(RingAngle(S.Disks[1]), 3 * kPi / 2, 1e-6);
  EXPECT_NEAR(RingAngle(S.Disks[2]), kPi / 2, 1e-6);
  const TParams settings = StartupShape();
  // The two ring disks take numbers 1 and 2, and the remaining strand disk is numbered after them
  // at its old height.
  EXPECT_NEAR(S.Disks[3].Normal.Z, 1, 1e-6) << "strand disk 3 becomes disk 3";
  EXPECT_FLOAT_EQ(S.Disks[3].Center.Z, static_cast<float>(2 * (settings.Height + settings.Distance)));
  for (int b : {1, 3}) {
    EXPECT_EQ(S.Bands[b].Twist, -1);
    EXPECT_LE(S.Bands[b].EndA.Disk, 2);
    EXPECT_LE(S.Bands[b].EndB.Disk, 2);
  }
  // The B bands now run from slot 6 of a ring disk up to the flat disk, while the A bands above
  // stay within the ring.
  for (int b : {2, 4}) {
    EXPECT_EQ(AttachmentAt(S, S.Bands[b].EndA).Slot, 6);
    EXPECT_LE(S.Bands[b].EndA.Disk, 2);
    EXPECT_EQ(S.Bands[b].EndB.Disk, 3);
  }
  EXPECT_SKELETON_VALID(S, "ABAB flipped at A");
}

TEST(StackedLayout, AOneDiskRingIsAMoebiusBandOnItself) {
  const TSeiffert S = Build("A", "A");
  ASSERT_EQ(S.NDisks, 1);
  const TTube& band = S.Bands[1];
  EXPECT_EQ(band.EndA.Disk, 1);
  EXPECT_EQ(band.EndB.Disk, 1);
  // Both ends lie on one disk, so each reference must still find its own slot after the
  // attachments are ordered.
  EXPECT_EQ(AttachmentAt(S, band.EndA).Slot, 4);
  EXPECT_EQ(AttachmentAt(S, band.EndB).Slot, 0);
  EXPECT_FALSE(S.Orientable);
  EXPECT_SKELETON_VALID(S, "A flipped");
}

TEST(StackedLayout, FlippedPositionsWithoutRingDisksRemoveTheirOwnStrandDisks) {
  const TParams settings = StartupShape();
  const TSeiffert S = Build("A1D1", "[A][D]");
  ASSERT_EQ(S.NDisks, 1) << "only strand disk 3 stays";
  // Strand disk 3 is renumbered to 1 but keeps the height of its original place, two steps up.
  EXPECT_FLOAT_EQ(S.Disks[1].Center.Z, static_cast<float>(2 * (settings.Height + settings.Distance)));
  EXPECT_SKELETON_VALID(S, "A1D1 [A][D]");
}

TEST(StackedLayout, AGeneratorBeyondTheMasksIsNotFlipped) {
  const TSeiffert S = Build("CC", "C");
  // The flip request has no effect here: all four strand disks stay flat, including the two that
  // no crossing touches.
  EXPECT_EQ(S.NDisks, 4);
  for (int d = 1; d <= 4; ++d) EXPECT_NEAR(S.Disks[d].Normal.Z, 1, 1e-6);
}

TEST(StackedLayout, AFiftyFirstAttachmentRaisesTheBoundsError) {
  // Every A crossing adds one attachment to both disks, so 50 crossings just fill them and the
  // 51st goes over.
  EXPECT_NO_THROW(Build(std::string(50, 'A')));
  EXPECT_THROW(Build(std::string(51, 'A')), BoundsError);
  EXPECT_THROW(Build(std::string(100000, 'A')), BoundsError) << "a long word must fail before allocating";
}

TEST(StackedLayout, ARebuildKeepsNoFlagOfAnEarlierLargerBuild) {
  TSeiffert S = Build("AbAbAbA2AbA", "A");  // ring bands with Flip, RingJoin, SideConflict
  bool anyFlag = false;
  for (int b = 1; b <= S.NBands; ++b) anyFlag |= S.Bands[b].Flip || S.Bands[b].SideConflict;
  // Guards the test itself: if the first build set no flag, the checks after the rebuild would
  // prove nothing.
  ASSERT_TRUE(anyFlag);
  ParseKnotText("AAA", {}, S.Gens, S.Mults, S.FlipMask, S.BracketMask, S.NCross, S.NStrands);
  // Set by hand before the rebuild, so the final check shows that the plain trefoil does not clear
  // it, not that the layout sets it.
  S.Orientable = true;
  BuildStackedLayout(S, StartupShape());
  for (int b = 1; b <= S.NBands; ++b) {
    EXPECT_FALSE(S.Bands[b].Flip);
    EXPECT_FALSE(S.Bands[b].SideConflict);
    EXPECT_FALSE(S.Bands[b].RingJoin);
    EXPECT_TRUE(S.Bands[b].DiskSided);
  }
  EXPECT_TRUE(S.Orientable);
}

TEST(StackedLayout, EveryTableKnotAndButtonWordGivesAConsistentSkeleton) {
  std::vector<std::string> words = testing::ButtonAndTableWords();
  words.push_back("3 2 -4");  // a twist sequence: position 2 is an open ring
  const char* const flips[] = {"", "A", "ACEG", "[A][C]", "B", "[B]D", "AC#"};
  for (const std::string& word : words) {
    for (const char* letters : flips) {
      if (word.empty()) continue;  // no crossing: the single-disk layout
      TSeiffert S;
      // S is declared outside the macro because the statement inside it has its own scope, and the
      // checks below need the result.
      ASSERT_NO_THROW(S = Build(word, letters)) << word << " / " << letters;
      EXPECT_SKELETON_VALID(S, word + " / " + letters);
      for (int d = 1; d <= S.NDisks; ++d) EXPECT_EQ(S.Disks[d].NRows, 3);
    }
  }
}

}  // namespace
}  // namespace plicorama
