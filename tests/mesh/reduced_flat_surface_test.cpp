// Surfaces of every knot word in the "Reduced flat" layout, with and without
// T-joint disks, built the way the program builds them: either the grid
// skeleton or the flat fallback, always a sound closed mesh.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <set>
#include <string>

#include "knots/knot_table.h"
#include "layout/braid_holes.h"
#include "layout/reduced_flat_layout.h"
#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "tests/support/braid_surface.h"
#include "tests/support/knot_words.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/skeleton_checks.h"
#include "tests/support/startup_settings.h"

namespace plicorama {
namespace {

using testing::ReducedFlatControls;

int BraidHoleCount(const std::string& Word) {
  TSeiffert S = testing::ParsedSurface(Word);
  const auto St = std::make_unique<TFlatGridState>(S, TParams{});
  BuildBraidHoleGrid(*St);
  return St->NHoles;
}

std::string TableBraid(const std::string& Name) {
  if (KnotCount == 0) FillKnotTable();
  for (int row = 1; row <= KnotCount; ++row)
    if (KnotTable[row].Name == Name) return KnotTable[row].Braid;
  ADD_FAILURE() << "no table row " << Name;
  return {};
}

// Directed edges used by other than one quad: 0 when all quads of the closed
// mesh run the same way round, so the normals point to one side throughout.
int MisorientedEdges(const TMesh& m) {
  std::map<std::pair<int32_t, int32_t>, int> directed;
  for (int32_t f = 0; f < m.NFaces; ++f)
    for (int i = 0; i < 4; ++i) ++directed[{m.Faces[f].V[i], m.Faces[f].V[(i + 1) % 4]}];
  int bad = 0;
  for (const auto& [edge, count] : directed) bad += count != 1;
  return bad;
}

struct TReducedFlatCase {
  int resolution;
  bool tJoints;
};

std::string CaseName(const ::testing::TestParamInfo<TReducedFlatCase>& info) {
  return "Resolution" + std::to_string(info.param.resolution) + (info.param.tJoints ? "WithTJoints" : "");
}

class ReducedFlatSurfaces : public ::testing::TestWithParam<TReducedFlatCase> {
 protected:
  void SetUp() override { SmoothedMode = false; }

  // Builds Word and checks the mesh; true when the grid skeleton was kept.
  bool BuildAndCheck(const std::string& Word) {
    const std::string what = '"' + Word + "\" " + CaseName({GetParam(), 0});
    TParams stacked = testing::StartupSettings(Word);
    BuildSurface(Word, S_, stacked, controls_);
    const int links = S_.NLinks;

    TParams settings = ParamsFromControls(ReducedFlatControls(GetParam().resolution, GetParam().tJoints), {});
    EXPECT_EQ(settings.TJoints, GetParam().tJoints);
    EXPECT_NO_THROW(BuildSurface(Word, S_, settings, controls_)) << what;
    EXPECT_SKELETON_VALID(S_, what);
    EXPECT_MESH_VALID(S_, what);
    EXPECT_EQ(MisorientedEdges(S_.Mesh), 0) << what;
    EXPECT_EQ(S_.NLinks, links) << what;
    const int crossings = S_.NCross;
    if (crossings == 0) {
      EXPECT_EQ(S_.NDisks, 1) << what;
      return false;
    }
    const int holes = BraidHoleCount(Word);
    const bool grid = S_.NDisks != 2 * crossings;
    if (grid) {
      EXPECT_EQ(S_.NDisks, 2 * (holes - 1)) << what;
      EXPECT_EQ(S_.NBands, 3 * (holes - 1)) << what;
      for (int d = 1; d <= S_.NDisks; ++d) EXPECT_EQ(S_.Disks[d].NAttach, 3) << what << " disk " << d;
      EXPECT_EQ(settings.TJoints, GetParam().tJoints) << what;
    } else {
      EXPECT_FALSE(settings.TJoints) << what << ": the flat fallback has no T-joints";
    }
    return grid;
  }

  TSeiffert S_;
  TBuildControls controls_;
};

TEST_P(ReducedFlatSurfaces, EveryKnotWordKeepsTheGridSkeletonButTheKnownFallbacks) {
  const std::set<std::string> fallbacks = {"Aa", "AA", TableBraid("10_67")};
  for (const std::string& word : testing::ButtonAndTableWords()) {
    const bool grid = BuildAndCheck(word);
    if (word.empty()) continue;
    EXPECT_EQ(grid, fallbacks.count(word) == 0) << '"' << word << '"';
  }
}

TEST_P(ReducedFlatSurfaces, PicturesOfPartOfTheKnotFallBackToTheFlatLayout) {
  // The granny knot's holes 3 and 4 never reach the grid; "AAAC" and
  // "AAACCC" are split links; "ABCBBABC" leaves bare junction disks.
  for (const std::string word : {"AAABBB", "AAAC", "AAACCC", "ABCBBABC"})
    EXPECT_FALSE(BuildAndCheck(word)) << '"' << word << '"';
}

INSTANTIATE_TEST_SUITE_P(Settings, ReducedFlatSurfaces,
                         ::testing::Values(TReducedFlatCase{2, false}, TReducedFlatCase{1, false},
                                           TReducedFlatCase{4, false}, TReducedFlatCase{2, true},
                                           TReducedFlatCase{1, true}, TReducedFlatCase{4, true}),
                         CaseName);

// "Flat DT" with each table row shown and its braid in the edit: the DT
// holes' picture of the knot where the conversion and the grid can be used,
// else the flat layout; one link line either way.
class FlatDTSurfaces : public ::testing::TestWithParam<bool> {};

TEST_P(FlatDTSurfaces, EveryTableRowBuildsItsKnotFromTheDTHolesButTheKnownFallbacks) {
  const bool tJoints = GetParam();
  SmoothedMode = false;
  if (KnotCount == 0) FillKnotTable();
  TParamsControls c = ReducedFlatControls(2, tJoints);
  c.rb_flat2 = false;
  c.rb_flatdt = true;
  std::set<std::string> fallbacks;
  TSeiffert S;
  for (int row = 1; row <= KnotCount; ++row) {
    const TKnotEntry& knot = KnotTable[row];
    const std::string what = knot.Name + " \"" + knot.Braid + '"';
    TParams settings = ParamsFromControls(c, {});
    ASSERT_EQ(settings.Layout, 3);
    TBuildControls controls;
    controls.SelectedKnot = row;
    EXPECT_NO_THROW(BuildSurface(knot.Braid, S, settings, controls)) << what;
    EXPECT_SKELETON_VALID(S, what);
    EXPECT_MESH_VALID(S, what);
    EXPECT_EQ(MisorientedEdges(S.Mesh), 0) << what;
    EXPECT_EQ(S.NLinks, 1) << what;

    TDTHoleTable holes;
    const bool converted = TableRowDTHoles(row, holes);
    TSeiffert layout = testing::ParsedSurface(knot.Braid);
    BuildReducedFlatLayout(layout, settings, controls);
    if (layout.NDisks == 0) {
      fallbacks.insert(knot.Name);
      EXPECT_EQ(S.NDisks, 2 * S.NCross) << what << ": the flat layout";
      EXPECT_FALSE(settings.TJoints) << what;
      continue;
    }
    EXPECT_TRUE(converted) << what;
    EXPECT_EQ(S.NDisks, layout.NDisks) << what;
    EXPECT_EQ(S.NDisks - testing::LiveBands(S), 1 - holes.NHoles) << what;
    for (int d = 1; d <= S.NDisks; ++d) EXPECT_EQ(S.Disks[d].NAttach, 3) << what << " disk " << d;
    EXPECT_EQ(settings.TJoints, tJoints) << what;
  }
  // The swap limit: 9_27, 9_29, 9_40, 10_42, 10_44. All others: the grid
  // picture has a junction that no border of the records reaches (a region
  // that never got a cell, or cells of the outer region cut off inside).
  const std::set<std::string> expected = {
      "9_9",    "9_16",   "9_27",   "9_29",   "9_30",   "9_40",   "9_43",   "9_44",   "9_45",   "10_8",   "10_14",
      "10_16",  "10_19",  "10_23",  "10_28",  "10_34",  "10_40",  "10_42",  "10_43",  "10_44",  "10_45",  "10_65",
      "10_69",  "10_71",  "10_77",  "10_85",  "10_90",  "10_91",  "10_99",  "10_100", "10_103", "10_104", "10_106",
      "10_107", "10_109", "10_111", "10_116", "10_117", "10_118", "10_119", "10_122", "10_123", "10_140", "10_142",
      "10_144", "10_155", "10_156", "10_157", "10_158", "10_160", "10_161", "10_164", "10_165"};
  EXPECT_EQ(fallbacks, expected);
}

INSTANTIATE_TEST_SUITE_P(TJoints, FlatDTSurfaces, ::testing::Bool());

}  // namespace
}  // namespace plicorama
