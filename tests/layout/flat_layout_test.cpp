/*
 * Checks the flat layout, which turns a braid word into a planar skeleton. Crossing i becomes disk
 * 2i-1 on its lower strand and disk 2i on its upper strand, joined by band i; chain bands then
 * link neighbouring disks along a strand. BuildFlat parses a word and lays it out, and the tests
 * read positions, slots, twists and sides off the result. Disks and bands count from 1, with the
 * crossing bands ahead of the chain bands.
 */
#include "layout/flat_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "layout/skeleton.h"
#include "tests/support/braid_surface.h"
#include "tests/support/skeleton_checks.h"
#include "tests/support/startup_settings.h"

namespace plicorama {
namespace {

using testing::ParsedSurface;

TSeiffert BuildFlat(const std::string& text) {
  TSeiffert S = ParsedSurface(text);
  BuildFlatLayout(S, testing::StartupSettings(text, 2, testing::kFlat));
  return S;
}

TEST(FlatLayout, TrefoilGivesTwoRowsOfThreeDisks) {
  const TSeiffert S = BuildFlat("AAA");
  const TParams settings = testing::StartupSettings("AAA", 2, testing::kFlat);
  const float pitch = static_cast<float>(settings.Diameter + settings.Distance);
  ASSERT_EQ(S.NDisks, 6);
  // Three crossings need 2 * 3 disks plus the unused index 0, so 7 places; the 9 band places hold
  // 3 crossing bands and 4 chain bands.
  EXPECT_EQ(S.Disks.Length(), 7);
  EXPECT_EQ(S.Bands.Length(), 9);
  for (int k = 1; k <= 6; ++k) {
    const TDisk& d = S.Disks[k];
    // Integer division pairs the two disks of a crossing: disks 3 and 4 both give column 1, hence
    // X = 0.
    const int column = (k - 1) / 2;  // x: -pitch, 0, +pitch
    EXPECT_FLOAT_EQ(d.Center.X, (column - 1) * pitch) << "disk " << k;
    EXPECT_FLOAT_EQ(d.Center.Y, (k % 2 ? -0.5f : 0.5f) * pitch) << "disk " << k;
    EXPECT_EQ(d.Center.Z, 0.0f);
    EXPECT_EQ(d.NSlots, 8);
    EXPECT_EQ(d.NRows, 3);
    EXPECT_EQ(d.Diameter, settings.Diameter);
    EXPECT_EQ(d.Thickness, settings.Height);
  }
  // A row reads disk and slot of one end, disk and slot of the other, then the twist. Slot 6 of a
  // lower disk meets slot 2 of its upper disk, and chain bands run from slot 0 to slot 4 of the
  // next disk on the strand.
  const testing::TBandExpectation bands[] = {{1, 6, 2, 2, 1}, {3, 6, 4, 2, 1}, {5, 6, 6, 2, 1}, {1, 0, 3, 4, 0},
                                             {3, 0, 5, 4, 0}, {2, 0, 4, 4, 0}, {4, 0, 6, 4, 0}};
  ASSERT_EQ(S.NBands, 7);
  for (int b = 1; b <= 7; ++b) {
    testing::ExpectBand(S, b, bands[b - 1]);
    EXPECT_EQ(S.Bands[b].LengthFactor, 1.0);
  }
  // Sorted by slot: disk 3 holds its chain ends at 0 and 4 round the crossing at 6.
  ASSERT_EQ(S.Disks[3].NAttach, 3);
  EXPECT_EQ(S.Disks[3].Attach[1].Slot, 0);
  EXPECT_EQ(S.Disks[3].Attach[2].Slot, 4);
  EXPECT_EQ(S.Disks[3].Attach[3].Slot, 6);
  EXPECT_TRUE(S.Disks[1].Side);
  EXPECT_FALSE(S.Disks[2].Side) << "an odd band joins opposite sides";
  EXPECT_TRUE(S.Disks[3].Side) << "an even chain band joins equal sides";
  EXPECT_TRUE(S.Orientable);
  EXPECT_SKELETON_VALID(S, "AAA");
}

TEST(FlatLayout, ChainBandsTwistWhereTheStrandChangesFromLowerToUpper) {
  const TSeiffert S = BuildFlat("AbA");
  // Strand 2 carries disk 2 (upper of crossing 1), 3 (lower of 2), 6 (upper of 3).
  for (const int d : {2, 3, 6}) EXPECT_FLOAT_EQ(S.Disks[d].Center.Y, S.Disks[2].Center.Y);
  EXPECT_EQ(S.Bands[2].Twist, -1);
  int chain23 = 0, chain36 = 0;
  // Bands 1 to 3 belong to the crossings, so the search for chain bands starts at 4.
  for (int b = 4; b <= S.NBands; ++b) {
    if (S.Bands[b].EndA.Disk == 2 && S.Bands[b].EndB.Disk == 3) chain23 = b;
    if (S.Bands[b].EndA.Disk == 3 && S.Bands[b].EndB.Disk == 6) chain36 = b;
  }
  ASSERT_NE(chain23, 0);
  ASSERT_NE(chain36, 0);
  // Going from upper disk 2 to lower disk 3 gives -1 and from lower 3 to upper 6 gives +1; the
  // trefoil's chains never change level and stay at 0.
  EXPECT_EQ(S.Bands[chain23].Twist, -1);
  EXPECT_EQ(S.Bands[chain36].Twist, 1);
  EXPECT_SKELETON_VALID(S, "AbA");
}

TEST(FlatLayout, CrossingBandsCarryTheMultiplicity) {
  const struct {
    const char* text;
    int twists[3];
  } cases[] = {{"A3b5A", {3, -5, 1}}, {"3 2", {1, 1, 1}}, {"A0bA", {0, -1, 1}}};
  for (const auto& c : cases) {
    const TSeiffert S = BuildFlat(c.text);
    // The twist is the multiplicity with the generator's sign, so "b5" gives -5.
    for (int i = 1; i <= 3 && i <= S.NCross; ++i) EXPECT_EQ(S.Bands[i].Twist, c.twists[i - 1]) << c.text << " band " << i;
    EXPECT_SKELETON_VALID(S, c.text);
  }
  // A twist sequence closes with a crossing of multiplicity 0.
  const TSeiffert S = BuildFlat("3 2");
  EXPECT_EQ(S.Bands[S.NCross].Twist, 0);
}

TEST(FlatLayout, OneCrossingIsTwoDisksAndOneBand) {
  const TSeiffert S = BuildFlat("A");
  const TParams settings = testing::StartupSettings("A", 2, testing::kFlat);
  const float half = static_cast<float>((settings.Diameter + settings.Distance) / 2);
  ASSERT_EQ(S.NDisks, 2);
  EXPECT_EQ(S.NBands, 1);
  EXPECT_EQ(S.Bands.Length(), 3);
  EXPECT_EQ(S.Disks[1].Center.X, 0.0f);
  EXPECT_FLOAT_EQ(S.Disks[1].Center.Y, -half);
  EXPECT_FLOAT_EQ(S.Disks[2].Center.Y, half);
}

TEST(FlatLayout, StrandsWithoutCrossingsGetNoDisk) {
  const TSeiffert S = BuildFlat("CC");
  EXPECT_EQ(S.NStrands, 4);
  ASSERT_EQ(S.NDisks, 4);
  EXPECT_EQ(S.NBands, 4);
  // Only strands 3 and 4 carry disks, still placed in the four-strand frame.
  EXPECT_GT(S.Disks[1].Center.Y, 0);
}

TEST(FlatLayout, OrientationKeepsTheFirstSideOfADiskReachedAgain) {
  // Disks 1-3-4-2 form a cycle of odd total twist.
  const TSeiffert S = BuildFlat("A2A");
  // Untwisted chain 1-3 keeps the side, crossing band 3-4 of twist 1 flips it, and chain 4-2 keeps
  // it. Band 1 has twist 2 and would want disks 1 and 2 on equal sides, but disk 2 already has its
  // side.
  EXPECT_TRUE(S.Disks[1].Side);
  EXPECT_TRUE(S.Disks[3].Side);
  EXPECT_FALSE(S.Disks[4].Side);
  EXPECT_FALSE(S.Disks[2].Side);
  EXPECT_TRUE(S.Orientable) << "the flat pass reports no conflict";
}

TEST(FlatLayout, MoreThan500CrossingsFailBeforeTheSkeletonChanges) {
  TSeiffert S = BuildFlat("AbAb");
  const int disks = S.NDisks, length = S.Disks.Length();
  // Parsing replaces the word but leaves the old disks and bands, so a limit check placed after
  // resizing would show up below.
  ParseKnotText(std::string(501, 'A'), {}, S.Gens, S.Mults, S.FlipMask, S.BracketMask, S.NCross, S.NStrands);
  EXPECT_THROW(BuildFlatLayout(S, testing::StartupSettings("AbAb", 2, testing::kFlat)), BoundsError);
  EXPECT_EQ(S.NDisks, disks);
  EXPECT_EQ(S.Disks.Length(), length) << "no disk array was sized for the long word";
  EXPECT_SKELETON_VALID(S, "the previous skeleton");

  // 500 crossings is the largest accepted word, with two disks per crossing.
  TSeiffert most = ParsedSurface(std::string(500, 'A'));
  ASSERT_NO_THROW(BuildFlatLayout(most, testing::StartupSettings("A", 2, testing::kFlat)));
  EXPECT_EQ(most.NDisks, 1000);
  EXPECT_SKELETON_VALID(most, "500 crossings");
}

}  // namespace
}  // namespace plicorama
