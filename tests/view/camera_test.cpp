/*
 * Checks the projection box, the gradient rows, the view reset, the camera matrix and the light
 * position against expected values computed in the tests. ComputeProjection takes its input both
 * from the view and controls passed in and from globals for the ride, the export tile and the
 * jitter. It writes the box back into the view, so a test that compares two boxes copies the first
 * one before it calls again. The fixture resets the globals around each test; within a test a
 * setting lasts until the next case overwrites it.
 */
#include "view/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "view/view_state.h"

namespace plicorama {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // The projection reads these globals, so a value left behind would change the next test in the
  // same program. ImageScale 0 means no export, and a SampleCount of 1 keeps the jitter out of the
  // box.
  static void Reset() {
    Race = TRaceState{};
    ImageScale = 0;
    TileColumn = TileRow = 1;
    SampleCount = 1;
    JitterX = JitterY = 0;
  }
  TView view_;
  TViewControls controls_;
};

TEST_F(CameraTest, DistanceAndDepthRangeFollowFocalLengthScaleAndMode) {
  struct Case {
    const char* Name;
    bool Iso, Ride;
    double Distance, Near, Far, Left, Bottom;  // panel 200 x 100
  };
  // With Scale 3 the eye distance is 50 * 3 / 35 = 4.2857. In a ride 0.3 takes the place of the 3
  // and the result is cut to 3/5: 0.4286 * 0.6 = 0.2571.
  const double d = 50 * 3.0 / 35, dr = 50 * 0.3 / 35 * 3 / 5;
  // The isometric box is 3 wide, hence Left = -1.5, and half as high on a panel of 200 x 100. In
  // perspective the box lies on the near plane: at half the eye distance it is half as large,
  // -0.75. The ride has its near plane at 0.05 of the distance, so 0.3 / 2 shrinks by that factor.
  const Case cases[] = {
      {"perspective", false, false, d, d / 2, 10 * d, -0.75, -0.375},
      {"ride", false, true, dr, 0.05 * dr, 500 * dr, -0.05 * 0.3 / 2, -0.05 * 0.3 / 4},
      {"isometric", true, false, d, 0.01 * d, 10 * d, -1.5, -0.75},
      {"isometric ride", true, true, dr, 0.01 * dr, 500 * dr, -0.15, -0.075},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    controls_.cb_iso = c.Iso;
    Race.Active = c.Ride;
    view_.Scale = 3;
    ComputeProjection(view_, controls_, 200, 100);
    EXPECT_EQ(view_.Isometric, c.Iso);
    EXPECT_NEAR(view_.Distance, c.Distance, 1e-12);
    EXPECT_NEAR(view_.FrustumNear, c.Near, 1e-12);
    EXPECT_NEAR(view_.FrustumFar, c.Far, 1e-10);
    EXPECT_NEAR(view_.FrustumLeft, c.Left, 1e-12);
    EXPECT_NEAR(view_.FrustumRight, -c.Left, 1e-12);
    EXPECT_NEAR(view_.FrustumBottom, c.Bottom, 1e-12);
    EXPECT_NEAR(view_.FrustumTop, -c.Bottom, 1e-12);
  }
  EXPECT_NEAR(d, 4.2857, 1e-4);
  EXPECT_NEAR(dr, 0.2571, 1e-4);
}

TEST_F(CameraTest, ExportTilesSplitTheViewFromTheLowerLeft) {
  view_.Scale = 3;
  ComputeProjection(view_, controls_, 100, 100);
  // The tile calls below overwrite view_, so the uncut box is kept here to compare with.
  const TView whole = view_;
  ImageScale = 2;
  struct Case {
    int Column, Row;
    double Left, Right, Bottom, Top;
  };
  const double l = whole.FrustumLeft, r = whole.FrustumRight, b = whole.FrustumBottom, t = whole.FrustumTop;
  // Tiles count from 1, column 1 at the left and row 1 at the bottom. With two tiles a side they
  // meet at 0, the middle of the symmetric box: tile (2, 1) is the lower right quarter, from 0 to
  // r and from b to 0.
  for (const Case c : {Case{1, 1, l, 0, b, 0}, Case{2, 2, 0, r, 0, t}, Case{2, 1, 0, r, b, 0}}) {
    TileColumn = c.Column;
    TileRow = c.Row;
    ComputeProjection(view_, controls_, 100, 100);
    EXPECT_NEAR(view_.FrustumLeft, c.Left, 1e-12) << c.Column << "," << c.Row;
    EXPECT_NEAR(view_.FrustumRight, c.Right, 1e-12);
    EXPECT_NEAR(view_.FrustumBottom, c.Bottom, 1e-12);
    EXPECT_NEAR(view_.FrustumTop, c.Top, 1e-12);
    EXPECT_EQ(view_.FrustumNear, whole.FrustumNear) << "a tile keeps the depth range";
  }
  // Scale 1 is the whole view, as outside an export.
  ImageScale = 1;
  TileColumn = TileRow = 1;
  ComputeProjection(view_, controls_, 100, 100);
  EXPECT_NEAR(view_.FrustumLeft, l, 1e-12);
  EXPECT_NEAR(view_.FrustumTop, t, 1e-12);
}

// The expected shift comes from the unshifted box of the same case, so it shrinks with the tile:
// at Scale 2 the box is half as wide over the same 800 pixels, and one pixel is half as large. A
// jitter of +1 moves all four edges by minus one pixel, which leaves the size of the box alone.
TEST_F(CameraTest, JitterShiftsTheBoxByOneOutputPixelEachWay) {
  // One output pixel is one frame pixel of the tile: its box width / W
  // across and its box height / H up, which are equal (square pixels).
  struct Case {
    const char* Name;
    int Width, Height, Scale;
  };
  const Case cases[] = {{"800 x 600, no export", 800, 600, 0},
                        {"800 x 600, Scale 1", 800, 600, 1},
                        {"800 x 600, Scale 2", 800, 600, 2},
                        {"300 x 200, Scale 3", 300, 200, 3}};
  view_.Scale = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ImageScale = c.Scale;
    TileColumn = TileRow = 1;
    SampleCount = 1;
    JitterX = JitterY = 0;
    ComputeProjection(view_, controls_, c.Width, c.Height);
    const TView still = view_;
    const double pixelX = (still.FrustumRight - still.FrustumLeft) / c.Width;
    const double pixelY = (still.FrustumTop - still.FrustumBottom) / c.Height;
    EXPECT_NEAR(pixelX, pixelY, 1e-15);

    JitterX = 1;
    JitterY = 1;
    ComputeProjection(view_, controls_, c.Width, c.Height);
    // Compared exactly, since with one sample the jitter must not enter the sum at all.
    EXPECT_EQ(view_.FrustumLeft, still.FrustumLeft) << "jitter needs more than one sample";

    SampleCount = 3;
    ComputeProjection(view_, controls_, c.Width, c.Height);
    EXPECT_NEAR(view_.FrustumLeft - still.FrustumLeft, -pixelX, 1e-15);
    EXPECT_NEAR(view_.FrustumRight - still.FrustumRight, -pixelX, 1e-15);
    EXPECT_NEAR(view_.FrustumBottom - still.FrustumBottom, -pixelY, 1e-15);
    EXPECT_NEAR(view_.FrustumTop - still.FrustumTop, -pixelY, 1e-15);
  }
}

TEST_F(CameraTest, TilesJoinOverTheColumnsAndRowsAnExportReads) {
  // An export reads the first 800 x 600 pixels of each 803 x 601 tile: tile
  // c + 1 must begin where the kept part of tile c ends, and the last one end
  // where the whole view cut to 800 x 600 ends.
  const int W = 803, H = 601, w = 800, h = 600, S = 3;
  view_.Scale = 3;
  ComputeProjection(view_, controls_, W, H);
  const TView whole = view_;
  ImageScale = S;
  // Steps along the diagonal, so each pass checks one column seam and one row seam. Tile k + 1
  // starts 800/803 of a tile width after tile k, not a full width, or the three columns that are
  // not read would be missing from the joined picture.
  for (int k = 1; k < S; ++k) {
    TileColumn = TileRow = k;
    ComputeProjection(view_, controls_, W, H);
    const TView tile = view_;
    EXPECT_NEAR(tile.FrustumRight - tile.FrustumLeft, (whole.FrustumRight - whole.FrustumLeft) / S, 1e-14);
    TileColumn = TileRow = k + 1;
    ComputeProjection(view_, controls_, W, H);
    EXPECT_NEAR(view_.FrustumLeft, tile.FrustumLeft + (tile.FrustumRight - tile.FrustumLeft) * w / W, 1e-14) << k;
    EXPECT_NEAR(view_.FrustumBottom, tile.FrustumBottom + (tile.FrustumTop - tile.FrustumBottom) * h / H, 1e-14) << k;
  }
  // The loop ends with tile 3, the last one, still in view_. Three kept parts of 800/803 of a
  // third each add up to 800/803 of the whole width.
  EXPECT_NEAR(view_.FrustumLeft + (view_.FrustumRight - view_.FrustumLeft) * w / W,
              whole.FrustumLeft + (whole.FrustumRight - whole.FrustumLeft) * w / W, 1e-14);
  EXPECT_NEAR(view_.FrustumBottom + (view_.FrustumTop - view_.FrustumBottom) * h / H,
              whole.FrustumBottom + (whole.FrustumTop - whole.FrustumBottom) * h / H, 1e-14);
}

// Lo and Hi are the part of the gradient that one tile row covers. Hi - Lo is 1 / Scale, while Lo
// moves up by the rows read: for row 2 of 2 at height 602 it is 600 / 1204 = 0.4983, a little
// under one half, so the gradient runs on without a step at the seam.
TEST_F(CameraTest, TheGradientFollowsTheTileRows) {
  struct Case {
    int Scale, Row, Height;
    double Lo, Hi;
  };
  const Case cases[] = {
      {0, 1, 600, 0, 1},                                  // outside an export
      {1, 1, 602, 0, 1},                                  // Scale 1 is the whole range
      {3, 3, 600, 2.0 / 3, 1},                            // the top row of three
      {3, 1, 600, 0, 1.0 / 3},                            // the bottom row
      {2, 2, 602, 600.0 / (2 * 602), 600.0 / (2 * 602) + 0.5},  // rows read 600 of 602 pixels
  };
  for (const Case& c : cases) {
    ImageScale = c.Scale;
    TileRow = c.Row;
    const TGradientRows rows = GradientRows(c.Height);
    EXPECT_NEAR(rows.Lo, c.Lo, 1e-15) << c.Scale << " " << c.Row << " " << c.Height;
    EXPECT_NEAR(rows.Hi, c.Hi, 1e-15) << c.Scale << " " << c.Row << " " << c.Height;
  }
}

// The reset takes the centre from home but not its Scale: the 7 is replaced by 3 in home as well
// as in the view. Centre coordinates are floats, hence the comparison with 0.45f.
TEST_F(CameraTest, ResetViewReturnsToTheSurfaceCentre) {
  THomeView home;
  SetVector(home.Center, 0, 0, 0.45);
  home.Scale = 7;
  view_.Scale = 0.2;
  view_.Azimuth = 33;
  view_.Elevation = -12;
  ResetView(home, view_);
  EXPECT_EQ(view_.Center.Z, 0.45f);
  EXPECT_EQ(view_.Azimuth, 0);
  EXPECT_EQ(view_.Elevation, 0);
  EXPECT_EQ(home.Scale, 3);
  EXPECT_EQ(view_.Scale, 3);
}

// The eye-space direction of a world direction under M.
TVector EyeDirection(const TMatrix4& M, double X, double Y, double Z) {
  TVector v;
  // M is stored column by column, so X goes with elements 0 to 2. The translation in 12 to 14 is
  // left out because a direction has no position.
  SetVector(v, M[0] * X + M[4] * Y + M[8] * Z, M[1] * X + M[5] * Y + M[9] * Z, M[2] * X + M[6] * Y + M[10] * Z);
  return v;
}

TEST_F(CameraTest, EachUpAxisPointsUpOnTheScreen) {
  struct Case {
    const char* Name;
    bool X, Y;
    double Up[3];
  };
  const Case cases[] = {{"Z up", false, false, {0, 0, 1}}, {"Y up", false, true, {0, -1, 0}}, {"X up", true, false, {-1, 0, 0}}};
  // The centre is off the origin so that a wrong translation shows in the checks of elements 12 to
  // 14 below.
  view_.Distance = 4;
  SetVector(view_.Center, 1, 2, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Exactly one of the three flags is set in each case: the "Y up" row goes through rb_z and the
    // "Z up" row through rb_y.
    controls_.rb_x = c.X;
    controls_.rb_z = c.Y;
    controls_.rb_y = !c.X && !c.Y;
    const TMatrix4 m = CameraMatrix(view_, controls_);
    const TVector up = EyeDirection(m, c.Up[0], c.Up[1], c.Up[2]);
    EXPECT_NEAR(up.X, 0, 1e-6);
    EXPECT_NEAR(up.Y, 1, 1e-6);
    EXPECT_NEAR(up.Z, 0, 1e-6);
    // The centre lies straight ahead at the eye distance.
    EXPECT_NEAR(m[0] * 1 + m[4] * 2 + m[8] * 3 + m[12], 0, 1e-6);
    EXPECT_NEAR(m[1] * 1 + m[5] * 2 + m[9] * 3 + m[13], 0, 1e-6);
    // The eye looks along its own -z, so a centre 4 ahead has z = -4.
    EXPECT_NEAR(m[2] * 1 + m[6] * 2 + m[10] * 3 + m[14], -4, 1e-6);
  }
  // Z up, at elevation 0 the eye looks along +y.
  controls_ = TViewControls{};
  const TVector ahead = EyeDirection(CameraMatrix(view_, controls_), 0, 1, 0);
  EXPECT_NEAR(ahead.Z, -1, 1e-6);
  // A positive elevation looks down on the surface: world up tilts away from the eye.
  view_.Elevation = 30;
  const TVector up = EyeDirection(CameraMatrix(view_, controls_), 0, 0, 1);
  EXPECT_NEAR(up.Y, std::cos(std::numbers::pi / 6), 1e-6);
  EXPECT_NEAR(up.Z, -0.5, 1e-6);
}

TEST_F(CameraTest, TheLightFollowsTheEyeOrTheWorld) {
  // The two angles differ so that an exchange of h and v would change the expected numbers.
  const double h = 10 * std::numbers::pi / 180, v = 25 * std::numbers::pi / 180, r = 2;
  ComputeLightPosition(r, h, v, controls_);
  EXPECT_NEAR(LightPosition[0], r * std::cos(v) * std::sin(h), 1e-6);
  EXPECT_NEAR(LightPosition[1], r * std::sin(v), 1e-6);
  EXPECT_NEAR(LightPosition[2], r * std::cos(v) * std::cos(h), 1e-6);
  EXPECT_EQ(LightPosition[3], 0.0f) << "directional";

  // Both switches change together. The world light puts the height r * sin(v) in z instead of y,
  // and the fourth component becomes 1, which OpenGL takes as a light at a place rather than a
  // direction.
  controls_.cb_world_light = true;
  controls_.cb_dir_light = false;
  ComputeLightPosition(r, h, v, controls_);
  EXPECT_NEAR(LightPosition[1], r * std::cos(v) * std::cos(h), 1e-6);
  EXPECT_NEAR(LightPosition[2], r * std::sin(v), 1e-6) << "world up is z";
  EXPECT_EQ(LightPosition[3], 1.0f);
}

}  // namespace
}  // namespace plicorama
