// The colour seam of every surface is the knot of its text: it passes
// nowhere near itself, and it has the components, linking numbers and
// determinant of the boundary of the braid's disk-and-band surface. A band
// through another band or disk, or one folded over itself, breaks one of
// these.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "knots/knot_table.h"
#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "tests/support/braid_surface.h"
#include "tests/support/knot_words.h"
#include "tests/support/link_checks.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/startup_settings.h"

namespace plicorama {
namespace {

enum class TSeamCase { StackedMultiTwist, FlatMultiTwist, FlatDT, FlatDTWithTJoints };

std::string CaseName(const ::testing::TestParamInfo<TSeamCase>& Info) {
  switch (Info.param) {
    case TSeamCase::StackedMultiTwist: return "StackedMultiTwist";
    case TSeamCase::FlatMultiTwist: return "FlatMultiTwist";
    case TSeamCase::FlatDT: return "FlatDT";
    case TSeamCase::FlatDTWithTJoints: return "FlatDTWithTJoints";
  }
  return "";
}

// The start-up sizes of the case's layout for a knot word.
TParams CaseSettings(TSeamCase Case, const std::string& Word) {
  TParamsControls c;
  if (Case == TSeamCase::StackedMultiTwist || Case == TSeamCase::FlatMultiTwist) {
    c = testing::StartupControls(testing::CrossingsOf(Word), 2,
                                 Case == TSeamCase::FlatMultiTwist ? testing::kFlat : testing::kStacked);
    c.cb_multitwist = true;
  } else {
    c = testing::ReducedFlatControls(2, Case == TSeamCase::FlatDTWithTJoints);
    c.rb_flat2 = false;
    c.rb_flatdt = true;
  }
  return ParamsFromControls(c, {});
}

class KnotSeam : public ::testing::TestWithParam<TSeamCase> {};

TEST_P(KnotSeam, EveryKnotWordBoundsItsOwnKnot) {
  SmoothedMode = false;
  const std::vector<std::string> buttons = testing::KnotButtonWords();
  std::vector<std::string> words = testing::ButtonAndTableWords();
  // Two disks with two bands from each to itself, ends interleaved; and one.
  if (GetParam() == TSeamCase::StackedMultiTwist) words.insert(words.end(), {"AbCbAbCb", "A3bA3b"});
  TSeiffert S;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.empty()) continue;
    TParams settings = CaseSettings(GetParam(), word);
    TBuildControls controls;
    // "Flat DT" draws the shown table row's DT code; a button shows none.
    const bool tableRow = i >= buttons.size() && i < buttons.size() + KnotCount;
    if (tableRow) controls.SelectedKnot = static_cast<int32_t>(i - buttons.size()) + 1;
    const std::string what = '"' + word + '"' + (tableRow ? " row " + std::to_string(controls.SelectedKnot) : "");
    ASSERT_NO_THROW(BuildSurface(word, S, settings, controls)) << what;
    ASSERT_EQ(testing::MeshFault(S), "") << what;

    const std::vector<testing::TPolygon> knot = testing::LinkPolygons(S), expected = testing::RibbonBoundary(S);
    EXPECT_EQ(testing::SelfApproachFault(knot, settings.BandWidth / 10), "") << what;
    EXPECT_EQ(testing::LinkInvariants(knot), testing::LinkInvariants(expected)) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KnotSeam,
                         ::testing::Values(TSeamCase::StackedMultiTwist, TSeamCase::FlatMultiTwist,
                                           TSeamCase::FlatDT, TSeamCase::FlatDTWithTJoints),
                         CaseName);

// The reference itself: the determinants and linking numbers of knots and
// links whose values are known.
TEST(RibbonBoundary, HasTheKnownInvariants) {
  const struct {
    const char* Word;
    size_t Components;
    int64_t Determinant;
    std::vector<int> Linking;
  } cases[] = {
      {"AAA", 1, 3, {}},        // trefoil
      {"AbAb", 1, 5, {}},       // figure eight
      {"AAAAA", 1, 5, {}},      // cinquefoil
      {"AA", 2, 2, {1}},        // Hopf link
      {"AAAA", 2, 4, {2}},      // T(2, 4)
      {"Aa", 2, 0, {0}},        // two unlinked circles
      {"A2A2A2", 3, 12, {1, 1, 1}},  // pretzel P(2, 2, 2)
      {"Aa3A5", 1, 13, {}},     // pretzel P(1, -3, 5)
      {"AbAbAb", 3, 16, {0, 0, 0}},  // Borromean rings
  };
  for (const auto& c : cases) {
    const testing::TLinkInvariants expected{c.Components, c.Linking, c.Determinant};
    EXPECT_EQ(testing::LinkInvariants(testing::RibbonBoundary(testing::ParsedSurface(c.Word))), expected) << c.Word;
  }
}

}  // namespace
}  // namespace plicorama
