#include "view/mouse_navigation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/camera.h"
#include "view/view_state.h"

namespace plicorama {
namespace {

constexpr int32_t kW = 500, kH = 500;

TShiftState Held(bool Left, bool Right = false, bool Middle = false) {
  TShiftState s;
  s.Left = Left;
  s.Right = Right;
  s.Middle = Middle;
  return s;
}

class MouseNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Race = TRaceState{};
    MouseDragMode = 0;
    view_.Scale = 3;
    // The modelview of an orbit camera at azimuth and elevation 0 with "Z up".
    view_.Distance = 4;
    const TMatrix4 m = CameraMatrix(view_, controls_);
    for (int i = 0; i < 16; ++i) ModelviewMatrix[i] = m[i];
  }
  void TearDown() override {
    Race = TRaceState{};
    MouseDragMode = 0;
  }
  // A press at (X0, Y0) and one move to (X1, Y1) with Shift held.
  bool Drag(const TShiftState& Shift, int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
    MouseDown(Shift, X0, Y0, kW, kH, view_, controls_);
    return MouseMove(Shift, X1, Y1, kW, kH, view_, controls_);
  }

  TView view_;
  TViewControls controls_;
};

TEST_F(MouseNavigationTest, APressStartsADragByItsButtonAndRedrawsWithoutMovingTheCamera) {
  struct Case {
    TShiftState Shift;
    uint8_t Mode;
  };
  const Case cases[] = {
      {Held(true), 1}, {Held(false, true), 2}, {Held(false, false, true), 3}, {Held(true, true, true), 1},
      {Held(false, true, true), 2}, {TShiftState{}, 0},
  };
  for (const Case& c : cases) {
    const TView before = view_;
    EXPECT_EQ(MouseDown(c.Shift, 100, 100, kW, kH, view_, controls_), c.Mode != 0);
    EXPECT_EQ(MouseDragMode, c.Mode);
    EXPECT_EQ(view_.Azimuth, before.Azimuth);
    EXPECT_EQ(view_.Scale, before.Scale);
    EXPECT_EQ(view_.Center.X, before.Center.X);
  }
}

TEST_F(MouseNavigationTest, MovesWithoutADragOrOutsideThePanelDoNothing) {
  EXPECT_FALSE(MouseMove(Held(true), 120, 100, kW, kH, view_, controls_));
  EXPECT_EQ(view_.Azimuth, 0);
  // A drag whose button came up outside the panel ends at the next move.
  MouseDown(Held(true), 100, 100, kW, kH, view_, controls_);
  EXPECT_FALSE(MouseMove(TShiftState{}, 110, 100, kW, kH, view_, controls_));
  EXPECT_EQ(MouseDragMode, 0);
  MouseDown(Held(true), 100, 100, kW, kH, view_, controls_);
  EXPECT_FALSE(MouseMove(Held(true), kW + 1, 100, kW, kH, view_, controls_));
  EXPECT_EQ(MouseDragMode, 0);
  EXPECT_EQ(view_.Azimuth, 0);
}

TEST_F(MouseNavigationTest, TheLeftButtonTurnsOneDegreePerPixelAndStopsTheElevationShortOfThePoles) {
  EXPECT_TRUE(Drag(Held(true), 100, 100, 110, 100));
  EXPECT_DOUBLE_EQ(view_.Azimuth, -10);
  EXPECT_DOUBLE_EQ(view_.Elevation, 0);
  Drag(Held(true), 100, 400, 100, 0);
  EXPECT_DOUBLE_EQ(view_.Elevation, 89.99);
  Drag(Held(true), 100, 0, 100, 400);
  EXPECT_DOUBLE_EQ(view_.Elevation, -89.99);
}

TEST_F(MouseNavigationTest, TheRightButtonZoomsByTheDragAsAShareOfTheHeight) {
  Drag(Held(false, true), 100, 250, 100, 200);  // 50 pixels up
  EXPECT_NEAR(view_.Scale, 3 * 1.2, 1e-12);
  view_.Scale = 3;
  Drag(Held(false, true), 100, 200, 100, 250);  // 50 pixels down
  EXPECT_NEAR(view_.Scale, 3 * 0.8, 1e-12);
  view_.Scale = 3;
  // Half the panel's height downwards in one step would make the scale 0.
  Drag(Held(false, true), 100, 0, 100, 250);
  EXPECT_EQ(view_.Scale, 3);
}

TEST_F(MouseNavigationTest, TheMiddleButtonMovesTheCentreInTheScreenPlaneSoThePictureFollows) {
  const TVector before = view_.Center;
  Drag(Held(false, false, true), 100, 100, 110, 100);
  const double dx = view_.Center.X - before.X, dy = view_.Center.Y - before.Y, dz = view_.Center.Z - before.Z;
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  EXPECT_NEAR(length, 10 * view_.Scale / kW, 1e-6);
  // Perpendicular to the line of sight, against the screen's right direction.
  EXPECT_NEAR(dx * ModelviewMatrix[2] + dy * ModelviewMatrix[6] + dz * ModelviewMatrix[10], 0, 1e-7);
  EXPECT_NEAR(dx * ModelviewMatrix[0] + dy * ModelviewMatrix[4] + dz * ModelviewMatrix[8], -length, 1e-7);

  // A vertical drag downwards moves the centre up the screen.
  const TVector mid = view_.Center;
  Drag(Held(false, false, true), 100, 100, 100, 110);
  const double uy = (view_.Center.X - mid.X) * ModelviewMatrix[1] + (view_.Center.Y - mid.Y) * ModelviewMatrix[5] +
                    (view_.Center.Z - mid.Z) * ModelviewMatrix[9];
  EXPECT_NEAR(uy, 10 * view_.Scale / kW, 1e-6);
}

TEST_F(MouseNavigationTest, PanningAlongTheUpAxisItselfHasNoSideDirection) {
  // "X up" while looking straight along x: the side vector is zero.
  controls_.rb_x = true;
  controls_.rb_y = false;
  for (int i = 0; i < 16; ++i) ModelviewMatrix[i] = 0;
  ModelviewMatrix[2] = 1;  // the direction towards the viewer is +x
  ModelviewMatrix[15] = 1;
  Drag(Held(false, false, true), 100, 100, 140, 100);
  EXPECT_EQ(view_.Center.X, 0);
  EXPECT_EQ(view_.Center.Y, 0);
  EXPECT_EQ(view_.Center.Z, 0);
}

TEST_F(MouseNavigationTest, DuringARideEveryDragTurnsTheRidersHeadAndLeavesTheViewAlone) {
  Race.Active = true;
  const TView before = view_;
  EXPECT_TRUE(Drag(Held(true), 100, 100, 100 + kW / 250, 100));
  EXPECT_NEAR(Race.LookYaw, 1, 1e-12);
  EXPECT_EQ(Race.LookPitch, 0);
  Drag(Held(false, true), 100, 100, 100, 100 + kW / 250);
  EXPECT_NEAR(Race.LookPitch, 1, 1e-12);
  EXPECT_EQ(view_.Azimuth, before.Azimuth);
  EXPECT_EQ(view_.Scale, before.Scale);
  EXPECT_EQ(view_.Center.X, before.Center.X);
}

}  // namespace
}  // namespace plicorama
