// Surfaces of every knot word in the flat and split layouts, built the way
// the program builds them, checked against the stacked surface of the word.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "tests/support/knot_words.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/skeleton_checks.h"
#include "tests/support/startup_settings.h"

namespace plicorama {
namespace {

using testing::CrossingsOf;
using testing::StartupControls;
using testing::TLayoutChoice;

// The outward direction of disk D's ellipsoid at P.
TVector EllipsoidOutward(const TDisk& D, const TVector& P) {
  TVector n = D.Normal, q, out;
  NormalizeVector(n);
  SubVector(P, D.Center, q);
  // Local coordinates divided by the squared half-axes give the gradient of the ellipsoid's
  // equation, up to a factor of 2. With Diameter 4 and Thickness 2 the divisors are 4 and 1, so
  // near the rim the thin axis weighs more than in a plain centre-to-point vector. The result is
  // not unit length; only its sign in a dot product is meaningful.
  const double a2 = D.Diameter * D.Diameter / 4, t2 = D.Thickness * D.Thickness / 4;
  const double x = DotProduct(q, D.AxisU) / a2, y = DotProduct(q, D.AxisV) / a2, z = DotProduct(q, n) / t2;
  SetVector(out, x * D.AxisU.X + y * D.AxisV.X + z * n.X, x * D.AxisU.Y + y * D.AxisV.Y + z * n.Y,
            x * D.AxisU.Z + y * D.AxisV.Z + z * n.Z);
  return out;
}

// Disk quads whose normal points into their disk's ellipsoid, and those
// whose normal points out of it. The quads' corner order makes every disk
// quad of a sound mesh face inwards.
struct TFacings {
  int Inward = 0;
  int Outward = 0;
};
TFacings DiskQuadFacings(const TSeiffert& S) {
  // Grid entries are vertex indices, so inverting the grids tells which disk a quad belongs to.
  // Cut holes leave kNone entries, which must not become keys.
  std::map<int32_t, int32_t> diskOf;
  for (int32_t d = 1; d <= S.NDisks; ++d)
    for (const auto& row : S.Disks[d].Grid)
      for (const int32_t v : row)
        if (v != kNone) diskOf[v] = d;
  TFacings facings;
  const TMesh& m = S.Mesh;
  for (int32_t f = 0; f < m.NFaces; ++f) {
    const TFace& face = m.Faces[f];
    // Part 0 marks disk quads; band quads are skipped because they have no ellipsoid to compare
    // with.
    if (face.Part != 0) continue;
    TVector centre{0, 0, 0};
    for (const int32_t v : face.V) AddVector(centre, m.Verts[v].Pos, centre);
    ScaleVector(centre, centre, 0.25);
    // A dot product of exactly 0, as from a collapsed quad with a zero normal, counts as outward,
    // so such a quad fails the check too. The at() throws if the first corner is in no disk's
    // grid.
    const double dot = DotProduct(face.Normal, EllipsoidOutward(S.Disks[diskOf.at(face.V[0])], centre));
    (dot < 0 ? facings.Inward : facings.Outward) += 1;
  }
  return facings;
}

// True when one position carries both odd and even Mults, for example 1 and 2. The sign of Gens is
// dropped, so mirrored crossings share a position, and "% 2 != 0" also holds for negative odd
// values, where the remainder is -1.
bool MixedParity(const TSeiffert& S) {
  std::map<int, std::set<bool>> parities;
  for (int j = 1; j <= S.NCross; ++j) parities[std::abs(S.Gens[j])].insert(S.Mults[j] % 2 != 0);
  for (const auto& [position, kinds] : parities)
    if (kinds.size() > 1) return true;
  return false;
}

struct LayoutCase {
  TLayoutChoice layout;
  int splitAt;
  int resolution;
};

// Test names must be unique within the suite. The split point is left out for the flat layout, so
// two flat cases that differ only in splitAt would clash.
std::string Name(const ::testing::TestParamInfo<LayoutCase>& info) {
  const LayoutCase& c = info.param;
  return (c.layout == testing::kFlat ? std::string("Flat") : "SplitAt" + std::to_string(c.splitAt)) + "Resolution" +
         std::to_string(c.resolution);
}

class FlatAndSplitSurfaces : public ::testing::TestWithParam<LayoutCase> {
 protected:
  // The flag lives outside the fixture, so a value left by another test would otherwise carry
  // over.
  void SetUp() override { SmoothedMode = false; }
  TSeiffert S_;
  TBuildControls controls_;
  TSplitRotations rotations_;  // kept between builds, as the window keeps them
};

TEST_P(FlatAndSplitSurfaces, EveryKnotWordGivesASoundMeshWithTheStackedLinks) {
  const LayoutCase c = GetParam();
  for (const std::string& word : testing::ButtonAndTableWords()) {
    const int crossings = CrossingsOf(word);
    const std::string what = '"' + word + "\" " + Name({c, 0});

    TParams stacked = ParamsFromControls(StartupControls(crossings, 1), {});
    ASSERT_NO_THROW(BuildSurface(word, S_, stacked, controls_)) << what;
    // The next build overwrites S_, so whatever is needed from the stacked surface has to be
    // copied out first.
    const int stackedLinks = S_.NLinks;
    const bool mixed = MixedParity(S_);
    EXPECT_EQ(mixed, !S_.Orientable) << what;
    ASSERT_EQ(DiskQuadFacings(S_).Outward, 0) << what << ": a stacked disk quad faces out of its disk";

    TParamsControls controls = StartupControls(crossings, c.resolution, c.layout);
    controls.ud_split = c.splitAt;
    TParams settings = ParamsFromControls(controls, {});
    ASSERT_NO_THROW(BuildSurface(word, S_, settings, controls_, rotations_)) << what;
    EXPECT_SKELETON_VALID(S_, what);
    EXPECT_MESH_VALID(S_, what);
    EXPECT_TRUE(S_.Orientable) << what;
    // The counts below do not hold here: with 0 crossings the flat formula would give 0 disks.
    if (crossings == 0) continue;  // the single disk

    // A crossing at position p joins strands p and p + 1.
    std::set<int> strandsWithCrossings;
    for (int j = 1; j <= S_.NCross; ++j)
      for (const int strand : {std::abs(S_.Gens[j]), std::abs(S_.Gens[j]) + 1}) strandsWithCrossings.insert(strand);
    if (c.layout == testing::kFlat) {
      EXPECT_EQ(S_.NDisks, 2 * crossings) << what;
      // One band per crossing, plus one fewer than the number of disks along each touched strand.
      // Three crossings at position 1 touch strands 1 and 2: 6 disks and 3 + (6 - 2) = 7 bands.
      EXPECT_EQ(S_.NBands, 3 * crossings - static_cast<int>(strandsWithCrossings.size())) << what;
    } else {
      EXPECT_EQ(S_.NDisks, S_.NStrands) << what;
      EXPECT_EQ(S_.NBands, crossings) << what;
    }
    // Attachments count from 1 and must be in strictly rising slot order, so two sharing a slot
    // fail as well.
    for (int d = 1; d <= S_.NDisks; ++d)
      for (int i = 1; i < S_.Disks[d].NAttach; ++i)
        EXPECT_LT(S_.Disks[d].Attach[i].Slot, S_.Disks[d].Attach[i + 1].Slot) << what << " disk " << d;
    const TFacings facings = DiskQuadFacings(S_);
    EXPECT_EQ(facings.Outward, 0) << what << ": " << facings.Outward << " of " << facings.Inward + facings.Outward
                                  << " disk quads turned over";
    // For mixed words the stacked surface is non-orientable while this one must be orientable, so
    // the stacked link count is no reference.
    if (!mixed) {
      EXPECT_EQ(S_.NLinks, stackedLinks) << what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FlatAndSplitSurfaces,
                         ::testing::Values(LayoutCase{testing::kFlat, 2, 1}, LayoutCase{testing::kFlat, 2, 2},
                                           LayoutCase{testing::kFlat, 2, 4}, LayoutCase{testing::kSplit, 2, 1},
                                           LayoutCase{testing::kSplit, 2, 2}, LayoutCase{testing::kSplit, 2, 4},
                                           LayoutCase{testing::kSplit, 0, 2}, LayoutCase{testing::kSplit, 3, 2},
                                           LayoutCase{testing::kSplit, 10, 2}),
                         Name);

TEST(FlatAndSplitSurface, ThePretzelLinkP222HasThreeComponentsWhereverItIsSplit) {
  SmoothedMode = false;
  // Three columns of two half twists each give one component per neighbouring pair of columns,
  // cyclically, hence 3 at any split.
  for (const int at : {0, 1, 2, 3}) {
    TSeiffert S;
    TParamsControls controls = StartupControls(3, 2, testing::kSplit);
    controls.ud_split = at;
    TParams settings = ParamsFromControls(controls, {});
    TSplitRotations rotations;
    BuildSurface("A2A2A2", S, settings, TBuildControls{}, rotations);
    EXPECT_EQ(S.NLinks, 3) << "split at " << at;
  }
}

TEST(FlatAndSplitSurface, TheRotationsFoundReachTheCaller) {
  SmoothedMode = false;
  TSeiffert S;
  TParams settings = ParamsFromControls(StartupControls(3, 2, testing::kSplit), {});
  // 77 is outside the accepted range below 6, so the checks pass only if the build writes its
  // results back.
  TSplitRotations rotations{true, 77, 77};
  BuildSurface("AAA", S, settings, TBuildControls{}, rotations);
  EXPECT_LT(rotations.R1, 6);
  EXPECT_LT(rotations.R2, 6);
  const TSplitRotations found = rotations;
  // With the search off, the build must leave the rotations passed in as they are.
  rotations.AutoTwist = false;
  BuildSurface("AAA", S, settings, TBuildControls{}, rotations);
  EXPECT_EQ(rotations.R1, found.R1);
  EXPECT_EQ(rotations.R2, found.R2);
}

TEST(FlatAndSplitSurface, ATextWithoutCrossingsIsOneDiskInEveryLayout) {
  SmoothedMode = false;
  for (const uint8_t layout : {0, 1, 2, 3, 4}) {
    TSeiffert S;
    TParams settings = ParamsFromControls(StartupControls(4, 2), {});
    // Set directly on the finished parameters, so that each raw value from 0 to 4 reaches the
    // build.
    settings.Layout = layout;
    // The cast to int makes the message show a number; a uint8_t would print as a character.
    EXPECT_NO_THROW(BuildSurface("", S, settings, TBuildControls{})) << int{layout};
    EXPECT_EQ(S.NDisks, 1) << int{layout};
  }
}

TEST(FlatAndSplitSurface, TheCentreLiesHalfwayUpTheSkeleton) {
  SmoothedMode = false;
  TSeiffert S;
  TParams flat = ParamsFromControls(StartupControls(4, 2, testing::kFlat), {});
  BuildSurface("AbAb", S, flat, TBuildControls{});
  EXPECT_EQ(ComputeCenterHeight(S, flat), 0.0f);
  TParams split = ParamsFromControls(StartupControls(4, 2, testing::kSplit), {});
  BuildSurface("AbAb", S, split, TBuildControls{});
  // Split at 2: the right column holds disks 2 and 3, the top one at H + G.
  EXPECT_FLOAT_EQ(ComputeCenterHeight(S, split), static_cast<float>((split.Height + split.Distance) / 2));
}

}  // namespace
}  // namespace plicorama
