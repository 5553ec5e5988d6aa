#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "tests/support/knot_words.h"
#include "tests/support/link_checks.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/skeleton_checks.h"
#include "tests/support/startup_settings.h"

namespace plicorama {
namespace {

using testing::BraidComponents;
using testing::LinkingNumber;
using testing::LiveBands;

struct Options {
  bool Reduce, MultiTwist;
};
const Options kOptions[] = {{true, false}, {false, true}, {true, true}};

std::string Describe(const std::string& Text, Options O) {
  return '"' + Text + '"' + (O.Reduce ? " Reduce" : "") + (O.MultiTwist ? " Multi-twist bands" : "");
}

bool HasBandJoiningADiskToItself(const TSeiffert& S) {
  for (int b = 1; b <= S.NBands; ++b)
    if (!S.Bands[b].EndA.IsNil() && S.Bands[b].EndA.Disk == S.Bands[b].EndB.Disk) return true;
  return false;
}

class BandCleanupSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { SmoothedMode = false; }
  void Build(const std::string& Text, Options O, int Resolution = 2,
             testing::TLayoutChoice Layout = testing::kStacked) {
    settings_ = ParamsFromControls(testing::StartupControls(testing::CrossingsOf(Text), Resolution, Layout), {});
    settings_.Reduce = O.Reduce;
    settings_.MultiTwist = O.MultiTwist;
    BuildSurface(Text, S_, settings_, controls_);
  }
  // The invariants of a stacked mesh and one link line per component.
  void ExpectSoundSurface(const std::string& What, int Components) {
    EXPECT_SKELETON_VALID(S_, What);
    EXPECT_MESH_VALID(S_, What);
    EXPECT_EQ(S_.NLinks, Components) << What;
  }
  TSeiffert S_;
  TParams settings_;
  TBuildControls controls_;
};

TEST_F(BandCleanupSurfaceTest, TheCleanedSurfaceBoundsTheSameLink) {
  struct Case {
    std::string Text;
    int Disks, Bands;                     // before the clean-up
    int ReducedTwist1, ReducedTwist2;     // bands 1 and 2 after "Reduce"
    int MergedDisks, MergedBands;         // after "Multi-twist bands" alone
    int Linking;                          // of the two link lines, up to sign; -1 for a knot
  };
  const Case cases[] = {
      {"Aa", 2, 2, 0, 0, 1, 1, 0},
      {"A2a2", 2, 2, 0, 0, 1, 1, 0},
      {"A2A2", 2, 2, 2, 2, 1, 1, 2},
      {"AbAb", 3, 4, 1, -1, 1, 2, -1},
      {"AAA#", 0, 0, 0, 0, 0, 0, -1},  // ring disks: counted from the plain build
  };
  for (const Case& c : cases) {
    Build(c.Text, {false, false});
    const int components = S_.NLinks;
    ExpectSoundSurface(c.Text, BraidComponents(S_));
    if (c.Disks > 0) {
      EXPECT_EQ(S_.NDisks, c.Disks) << c.Text;
      EXPECT_EQ(LiveBands(S_), c.Bands) << c.Text;
    }
    const int linking = components == 2 ? std::abs(LinkingNumber(S_, 0, 1)) : -1;
    if (c.Linking >= 0) {
      EXPECT_EQ(linking, c.Linking) << c.Text << " without clean-up";
    }
    const int disks = S_.NDisks, bands = LiveBands(S_);

    for (const Options o : kOptions) {
      const std::string what = Describe(c.Text, o);
      Build(c.Text, o);
      ExpectSoundSurface(what, components);
      if (components == 2) {
        EXPECT_EQ(std::abs(LinkingNumber(S_, 0, 1)), linking) << what;
      }
      if (c.Disks == 0) {
        EXPECT_LE(S_.NDisks, disks) << what;
        continue;
      }
      if (o.Reduce && !o.MultiTwist) {
        EXPECT_EQ(S_.NDisks, disks) << what;
        EXPECT_EQ(LiveBands(S_), bands) << what;
        EXPECT_EQ(S_.Bands[1].Twist, c.ReducedTwist1) << what;
        EXPECT_EQ(S_.Bands[2].Twist, c.ReducedTwist2) << what;
      }
      if (o.MultiTwist && !o.Reduce) {
        EXPECT_EQ(S_.NDisks, c.MergedDisks) << what;
        EXPECT_EQ(LiveBands(S_), c.MergedBands) << what;
      }
    }
  }
}

// Fusing the two bands of a two-strand link leaves one band from the
// remaining disk back to itself, with the summed twist: its two link lines
// link as often as the band has full turns, and as the bands before.
TEST_F(BandCleanupSurfaceTest, ABandFromADiskToItselfHasItsTwist) {
  const struct {
    const char* Text;
    int Twist;  // of the fused band, up to sign
  } cases[] = {{"Aa", 0}, {"A2a2", 0}, {"A2A2", 4}, {"A4A2", 6}, {"A3A3", 6}, {"A4A4", 8}, {"A6a2", 4}};
  for (const auto& c : cases)
    for (const testing::TLayoutChoice layout : {testing::kStacked, testing::kFlat})
      for (const int resolution : {1, 2, 4}) {
        const std::string what = std::string(c.Text) + (layout == testing::kFlat ? " flat" : " stacked") +
                                 " at resolution " + std::to_string(resolution);
        Build(c.Text, {false, false}, resolution, layout);
        ASSERT_EQ(S_.NLinks, 2) << what;
        const int linking = LinkingNumber(S_, 0, 1);
        EXPECT_EQ(std::abs(linking), c.Twist / 2) << what << " before the fusing";
        Build(c.Text, {false, true}, resolution, layout);
        ExpectSoundSurface(what, 2);
        ASSERT_EQ(S_.NDisks, 1) << what;
        ASSERT_EQ(LiveBands(S_), 1) << what;
        EXPECT_TRUE(HasBandJoiningADiskToItself(S_)) << what;
        EXPECT_EQ(std::abs(S_.Bands[1].Twist), c.Twist) << what;
        EXPECT_EQ(LinkingNumber(S_, 0, 1), linking) << what;
      }
}

// The flat layout's skeleton of the two-component unlink "AaAa".
TEST_F(BandCleanupSurfaceTest, TheFlatLayoutIsCleanedUpTheSameWay) {
  Build("AaAa", {false, false}, 2, testing::kFlat);
  ExpectSoundSurface("AaAa flat", 2);
  ASSERT_EQ(S_.NLinks, 2);
  EXPECT_EQ(LinkingNumber(S_, 0, 1), 0);
  const int disks = S_.NDisks;
  for (const Options o : kOptions) {
    const std::string what = Describe("AaAa", o) + " flat";
    Build("AaAa", o, 2, testing::kFlat);
    ExpectSoundSurface(what, 2);
    EXPECT_EQ(LinkingNumber(S_, 0, 1), 0) << what;
    // No disk of the flat skeleton holds two opposite bands alone; its
    // two-band disks are fused away.
    if (o.MultiTwist) {
      EXPECT_LT(S_.NDisks, disks) << what;
    } else {
      EXPECT_EQ(S_.NDisks, disks) << what;
    }
  }
}

TEST_F(BandCleanupSurfaceTest, EveryTableKnotWithBothOptionsIsOneLinkLineOnASoundMesh) {
  for (const std::string& word : testing::TableKnotWords()) {
    Build(word, {true, true}, 1);
    ExpectSoundSurface(Describe(word, {true, true}), 1);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace plicorama
