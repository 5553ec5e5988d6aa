/*
 * Builds whole surfaces from knot words and settings and checks the mesh, the skeleton and the
 * link lines that come out. Control values from StartupControls, changed where a test needs it,
 * pass through ParamsFromControls into settings, and BuildSurface turns these with the word and
 * the flip letters into the fixture's S_. Within a test S_ is reused, so later builds must also
 * replace an earlier result. SmoothedMode is a global flag that makes BuildSurface keep the
 * present mesh, so it is cleared before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/home_view.h"
#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "tests/support/knot_words.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/skeleton_checks.h"
#include "tests/support/startup_settings.h"

namespace plicorama {
namespace {

using testing::BraidComponents;
using testing::SurfaceBoundaryComponents;
using testing::CrossingsOf;
using testing::StartupControls;

struct Case {
  std::string text;
  std::string flipLetters;  // empty: "Flip:" unchecked
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  // The plain words run with flipping off; the hand-picked list below adds the flipped positions
  // and the twist sequences.
  for (const std::string& w : testing::ButtonAndTableWords()) cases.push_back({w, ""});
  // Flipped positions: "#", flip letters, brackets, and a twist sequence.
  for (const Case& c : std::vector<Case>{{"AAA#", ""},      {"AbAb", "A"},     {"AbAb", "[A]"}, {"ABAB", "A"},
                                         {"AbAbAb", "[B]"}, {"A2A2A2#", ""},   {"Aa3A5", "A"},  {"A", "A"},
                                         {"AABacBc", "AC"}, {"A1D1", "[A][D]"}, {"3 2 -4", ""}, {"AAAAABAAAB", "[B]"}})
    cases.push_back(c);
  return cases;
}

class SurfaceMeshTest : public ::testing::Test {
 protected:
  void SetUp() override { SmoothedMode = false; }
  TSeiffert S_;
  TBuildControls controls_;
};

TEST_F(SurfaceMeshTest, EveryKnotGivesAClosedTwoColouredMeshWithItsLinkLines) {
  for (const int resolution : {2, 1, 4}) {
    for (const Case& c : AllCases()) {
      // The switch is on just when there are letters. It must be set before the settings are made,
      // because the crossing count passed to them takes the flip letters into account.
      controls_.Flip = TFlipLetters{!c.flipLetters.empty(), c.flipLetters};
      TParams settings = ParamsFromControls(StartupControls(CrossingsOf(c.text, controls_.Flip), resolution), {});
      const std::string what = '"' + c.text + "\" flip \"" + c.flipLetters + "\" resolution " + std::to_string(resolution);
      ASSERT_NO_THROW(BuildSurface(c.text, S_, settings, controls_)) << what;
      if (S_.NDisks == 0) continue;  // an open chain of all crossings leaves nothing to mesh
      EXPECT_SKELETON_VALID(S_, what);
      EXPECT_MESH_VALID(S_, what);
      EXPECT_GT(S_.NLinks, 0) << what;
      bool flipped = false;
      // Entries count from 1, and a zero marks a flipped position. The component counts below are
      // compared for words without flips.
      for (int p = 1; p < S_.FlipMask.Length(); ++p) flipped |= !S_.FlipMask[p];
      if (!flipped) {
        // A band of several half-twists is one band, not several crossings
        // ("A2A2A2" is the pretzel link P(2,2,2) with three components), so
        // the link lines are the boundaries of the band surface; for words
        // of single crossings these are the components of the closed braid.
        EXPECT_EQ(S_.NLinks, SurfaceBoundaryComponents(S_)) << what;
        bool single = true;
        // Mults holds the half-twists of each crossing band, also counted from 1. One band with
        // more than one half-twist is enough to skip the braid comparison.
        for (int j = 1; j <= S_.NCross; ++j) single &= S_.Mults[j] == 1;
        if (single) {
          EXPECT_EQ(S_.NLinks, BraidComponents(S_)) << what;
        }
      }
    }
  }
}

TEST_F(SurfaceMeshTest, TheUnknotIsOneDiskBoundedByItsRim) {
  TParams settings = ParamsFromControls(StartupControls(0, 2), {});
  BuildSurface("", S_, settings, controls_);
  EXPECT_MESH_VALID(S_, "unknot");
  ASSERT_EQ(S_.NLinks, 1);
  const TDisk& disk = S_.Disks[1];
  // The middle row of the disk's grid is its rim. The link line must have one point per slot and
  // stay at the height of that row.
  const int rim = disk.NRows / 2;
  EXPECT_EQ(S_.Links[0].NPoints, disk.NSlots);
  for (int i = 0; i < S_.Links[0].NPoints; ++i) {
    const float z = S_.Mesh.Verts[S_.Links[0].Points[i]].Pos.Z;
    EXPECT_NEAR(z, S_.Mesh.Verts[disk.Grid[rim][0]].Pos.Z, 1e-6) << "rim point " << i;
  }
}

TEST_F(SurfaceMeshTest, ShowConstructionLeavesNoKnot) {
  TParamsControls c = StartupControls(4, 2);
  c.sh_construct = true;
  TParams settings = ParamsFromControls(c, {});
  BuildSurface("AbAb", S_, settings, controls_);
  // Here the colour follows the part: 0 on part 0 and 1 elsewhere. Colours then differ just where
  // the parts differ too, and such a seam is no knot, so no link line is found.
  EXPECT_EQ(S_.NLinks, 0);
  for (int f = 0; f < S_.Mesh.NFaces; ++f)
    EXPECT_EQ(S_.Mesh.Faces[f].Color, S_.Mesh.Faces[f].Part == 0 ? 0 : 1) << "quad " << f;
}

TEST_F(SurfaceMeshTest, ADoubleKnotBandHasTwoBordersPerComponent) {
  for (const int width : {1, 3}) {
    TParamsControls c = StartupControls(3, 2);
    c.ud_knwidth = width;
    TParams settings = ParamsFromControls(c, {});
    BuildSurface("AAA", S_, settings, controls_);
    EXPECT_MESH_VALID(S_, "width " << width);
    // The word AAA gives a knot of one component, and the coloured band along it has a border on
    // either side, which makes two link lines.
    EXPECT_EQ(S_.NLinks, 2) << "width " << width << ": on an orientable surface at most one ring of quads";
    int band = 0;
    // Counts the quads of colour 2, the band itself, so that two lines without a band between them
    // would not pass.
    for (int f = 0; f < S_.Mesh.NFaces; ++f) band += S_.Mesh.Faces[f].Color == 2;
    EXPECT_GT(band, 0);
  }
}

TEST_F(SurfaceMeshTest, ExtremeSettingsStillGiveAClosedMesh) {
  const struct {
    const char* what;
    // Lambdas without captures convert to plain function pointers, so the table needs no heavier
    // wrapper.
    void (*set)(TParamsControls&);
  } cases[] = {
      {"tube extra -10", [](TParamsControls& c) { c.ud_tuberes = -10; }},
      {"tube extra 10", [](TParamsControls& c) { c.ud_tuberes = 10; }},
      {"presmooth 100", [](TParamsControls& c) { c.ud_presmooth = 100; }},
      {"shift -20", [](TParamsControls& c) { c.ud_shift = -20; }},
      {"shift 20", [](TParamsControls& c) { c.ud_shift = 20; }},
      {"band width 200", [](TParamsControls& c) { c.ud_diax = 200; c.ud_diay = 200; }},
      {"thin bands", [](TParamsControls& c) { c.ud_diax = 0; c.ud_diay = 0; }},
      {"flat disks", [](TParamsControls& c) { c.ud_height = 0; }},
      {"taper", [](TParamsControls& c) { c.ud_taper = 200; }},
      {"curve 0", [](TParamsControls& c) { c.ud_tubecurve = 0; }},
      {"resolution 8", [](TParamsControls& c) { c.ud_subdiv = 8; }},
  };
  for (const auto& k : cases) {
    for (const char* text : {"AbAb", "Aa3A5", "AAABaaBB"}) {
      // Starts again from the start-up values, so each case is extreme in its own setting and does
      // not inherit the one before.
      TParamsControls c = StartupControls(CrossingsOf(text), 2);
      k.set(c);
      TParams settings = ParamsFromControls(c, {});
      ASSERT_NO_THROW(BuildSurface(text, S_, settings, controls_)) << k.what << " " << text;
      EXPECT_MESH_VALID(S_, k.what << " " << text);
    }
  }
}

TEST_F(SurfaceMeshTest, AFailedBuildLeavesAnEmptyMesh) {
  TParams settings = ParamsFromControls(StartupControls(4, 2), {});
  BuildSurface("AbAb", S_, settings, controls_);
  // Makes sure there is a mesh to lose: the zero counts after the throw then show that the failed
  // build cleared it, not that S_ was empty from the start.
  ASSERT_GT(S_.NLinks, 0);
  TParamsControls huge = StartupControls(4, 30);
  // Ten levels on top of resolution 30 multiply the quads by 4 at each level, which is beyond what
  // BuildSurface accepts.
  huge.ud_ccsub = 10;
  TParams hugeSettings = ParamsFromControls(huge, {});
  EXPECT_THROW(BuildSurface("AbAb", S_, hugeSettings, controls_), RangeError);
  EXPECT_EQ(S_.Mesh.NVerts, 0);
  EXPECT_EQ(S_.Mesh.NFaces, 0);
  EXPECT_EQ(S_.NLinks, 0);
  // And the next build works again.
  BuildSurface("AbAb", S_, settings, controls_);
  EXPECT_MESH_VALID(S_, "after a failed build");
}

TEST_F(SurfaceMeshTest, SmoothedModeKeepsTheMeshAndRecomputesNormals) {
  TParams settings = ParamsFromControls(StartupControls(3, 2), {});
  BuildSurface("AAA", S_, settings, controls_);
  const int32_t verts = S_.Mesh.NVerts;
  const TVector p = S_.Mesh.Verts[5].Pos;
  // A normal of length about 15.6 that no computation would leave, so a length of 1 afterwards
  // proves that it was written anew.
  S_.Mesh.Verts[5].Normal = TVector{9, 9, 9};
  SmoothedMode = true;
  // Another word on purpose: with the flag on, the mesh of AAA must survive, with the same vertex
  // count and the same position of vertex 5.
  BuildSurface("AbAb", S_, settings, controls_);
  // The fixture clears the flag before a test but not after it, so the test puts it back for
  // whatever runs next in the same program.
  SmoothedMode = false;
  EXPECT_EQ(S_.Mesh.NVerts, verts);
  EXPECT_EQ(S_.Mesh.Verts[5].Pos.X, p.X);
  EXPECT_NEAR(VectorLength(S_.Mesh.Verts[5].Normal), 1.0, 1e-5) << "normals are recomputed";
}

}  // namespace
}  // namespace plicorama
