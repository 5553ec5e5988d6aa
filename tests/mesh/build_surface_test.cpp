/*
 * Runs whole surface builds from a knot text and checks the skeleton counts, the computed centre
 * and the view. BuildSurface writes its result into the caller's TSeiffert, but also reads
 * SmoothedMode and updates the shared SurfaceCenter and View. The fixture therefore resets those
 * three before each test, while builds within one test deliberately reuse the same surface to show
 * what carries over.
 */
#include "mesh/build_surface.h"

#include <gtest/gtest.h>

#include "layout/home_view.h"
#include "layout/shared_flags.h"
#include "tests/support/skeleton_checks.h"

namespace plicorama {
namespace {

class BuildSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SmoothedMode = false;
    View = TView{};
    SurfaceCenter = THomeView{};
    settings_ = DefaultParams();
  }
  // Also runs after a failed assertion, so a test that switched smoothed mode on cannot leak it
  // into later tests.
  void TearDown() override { SmoothedMode = false; }

  TSeiffert S_;
  TParams settings_;
  TBuildControls controls_;
};

TEST_F(BuildSurfaceTest, AnEmptyTextBuildsOneDiskCentredAtZero) {
  for (const char* text : {"", "   ", ",;."}) {
    BuildSurface(text, S_, settings_, controls_);
    EXPECT_EQ(S_.Text, text);
    EXPECT_EQ(S_.NDisks, 1) << '"' << text << '"';
    EXPECT_EQ(S_.NBands, 0);
    EXPECT_EQ(SurfaceCenter.Center.Z, 0.0f);
  }
}

TEST_F(BuildSurfaceTest, TheCentreIsTheMiddleOfTheStrandStack) {
  // "Height" 20 and "Distance" 25 are the defaults.
  BuildSurface("AbAb", S_, settings_, controls_);
  EXPECT_EQ(S_.NDisks, 3);
  EXPECT_EQ(S_.NStrands, 3);
  // Three strands make two gaps of 0.20 + 0.25 = 0.45, so the middle lies one gap up; the
  // two-strand "AAA" below gives half a gap, 0.225.
  EXPECT_FLOAT_EQ(SurfaceCenter.Center.Z, 0.45f);
  EXPECT_EQ(SurfaceCenter.Center.X, 0.0f);
  EXPECT_EQ(View.Center.Z, SurfaceCenter.Center.Z) << "auto center moves the view";
  EXPECT_SKELETON_VALID(S_, "AbAb");

  // Ring disks of a flipped position do not move it.
  controls_.Flip = TFlipLetters{true, "A"};
  BuildSurface("AbAb", S_, settings_, controls_);
  EXPECT_FLOAT_EQ(SurfaceCenter.Center.Z, 0.45f);
}

TEST_F(BuildSurfaceTest, WithoutAutoCenterTheViewStaysWhereItWas) {
  settings_.AutoCenter = false;
  SetVector(View.Center, 1, 2, 3);
  BuildSurface("AAA", S_, settings_, controls_);
  EXPECT_EQ(View.Center.X, 1.0f);
  EXPECT_EQ(View.Center.Z, 3.0f);
  EXPECT_FLOAT_EQ(SurfaceCenter.Center.Z, 0.225f);
}

TEST_F(BuildSurfaceTest, SmoothedModeKeepsTheSkeletonAndReplacesOnlyTheText) {
  BuildSurface("AbAb", S_, settings_, controls_);
  SmoothedMode = true;
  // Auto centering would overwrite this with X = 0, so an X still at 5 proves the step was
  // skipped.
  SetVector(View.Center, 5, 5, 5);
  BuildSurface("AAA", S_, settings_, controls_);
  EXPECT_EQ(S_.Text, "AAA");
  EXPECT_EQ(S_.NStrands, 3);
  EXPECT_EQ(S_.NDisks, 3);
  EXPECT_EQ(View.Center.X, 5.0f) << "smoothed mode leaves the view";
}

TEST_F(BuildSurfaceTest, ErrorsOfTheBuildersReachTheCaller) {
  BuildSurface("AAA", S_, settings_, controls_);
  // Without faces here, the zero count after the throw would prove nothing.
  ASSERT_GT(S_.Mesh.NFaces, 0);
  EXPECT_THROW(BuildSurface("A99999999999", S_, settings_, controls_), OverflowError);
  EXPECT_EQ(S_.Mesh.NFaces, 0) << "no mesh of the previous knot under the new text";
  EXPECT_EQ(S_.NLinks, 0);
  EXPECT_THROW(BuildSurface(std::string(51, 'A'), S_, settings_, controls_), BoundsError);
  // The next build starts afresh.
  BuildSurface("AAA", S_, settings_, controls_);
  EXPECT_SKELETON_VALID(S_, "AAA after a failed build");
}

}  // namespace
}  // namespace plicorama
