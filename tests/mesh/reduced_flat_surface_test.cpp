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

}  // namespace
}  // namespace plicorama
