/*
 * Checks how ParamsFromControls turns window control positions, together with a TParamsState, into
 * the TParams that the layouts read. The tests change single controls or state flags and compare
 * the resulting fields, so they pin down scaling, defaults, and the rules by which one setting
 * overrides another.
 */
#include "layout/params.h"

#include <gtest/gtest.h>

namespace plicorama {
namespace {

TEST(ParamsFromControls, ConvertsPositionsIntoModelUnits) {
  TParamsControls c;
  c.ud_height = 0;
  c.ud_subdiv = 30;
  c.ud_linkdia = 4;
  c.ud_shift = -20;
  c.ud_diax = 0;
  c.ud_diay = 1;
  TParams p = ParamsFromControls(c, {});
  // The doubles are compared exactly, so even an algebraically equal reordering of the conversion
  // can fail here through rounding.
  EXPECT_EQ(p.Height, 0.0001) << "an exact 0 would flatten the disks";
  EXPECT_EQ(p.Resolution, 60);
  EXPECT_EQ(p.LinkRadius, 0.021);
  EXPECT_EQ(p.Shift, -2.0);
  EXPECT_EQ(p.BandWidth, 0.0001);
  EXPECT_EQ(p.BandHeight, 0.01);
  c.ud_height = 1;
  EXPECT_EQ(ParamsFromControls(c, {}).Height, 0.01);

  const struct {
    int position;
    // Positions 1 and 10 fit 1 + (position - 1) / 10, giving 1.0 and 1.9; position 0 would give
    // 0.9 by that rule and is a case of its own.
    double value;
  } smoothRot[] = {{0, 0.0}, {1, 1.0}, {10, 1.9}};
  for (const auto& s : smoothRot) {
    c.ud_smoothrot = s.position;
    EXPECT_EQ(ParamsFromControls(c, {}).SmoothRot, s.value) << s.position;
  }
}

TEST(ParamsFromControls, DefaultsMatchTheWindowDefinition) {
  const TParams p = DefaultParams();
  EXPECT_EQ(p.Resolution, 2);
  EXPECT_EQ(p.Diameter, 1.0);
  EXPECT_EQ(p.Height, 0.2);
  EXPECT_EQ(p.Distance, 0.25);
  EXPECT_EQ(p.Shift, 1.0);
  EXPECT_EQ(p.TubeCurve, 0.6);
  EXPECT_EQ(p.Layout, 0);
  EXPECT_EQ(p.Transparency, 8);
  EXPECT_TRUE(p.AutoCenter);
  EXPECT_TRUE(p.ConvexFlat2);
  EXPECT_FALSE(p.TJoints);
  EXPECT_EQ(p.Colors[0], kColorYellow);
  EXPECT_EQ(p.Colors[2], kColorNavy);
  EXPECT_EQ(p.Colors[7], kColorRed);
  EXPECT_EQ(p.Colors[12], 0u) << "indices 12 to 14 are never set";
  for (int i = 0; i <= 6; ++i) EXPECT_TRUE(p.Show[i]) << i;
  EXPECT_FALSE(p.Show[7]);
}

TEST(ParamsFromControls, LayoutRadioButtonsAndTJoints) {
  const struct {
    bool flat, flat2, flatdt, split, stacked;
    int layout;
    bool tjoints;
  } cases[] = {
      {false, false, false, false, true, 0, false}, {true, false, false, false, false, 1, false},
      {false, true, false, false, false, 2, true},  {false, false, true, false, false, 3, true},
      {false, false, false, true, false, 4, false}, {false, false, false, false, false, 0, false},
      {true, true, false, false, false, 1, false},  // the first checked button wins
  };
  for (const auto& k : cases) {
    TParamsControls c;
    c.rb_flat = k.flat;
    c.rb_flat2 = k.flat2;
    c.rb_flatdt = k.flatdt;
    c.rb_split = k.split;
    c.rb_stacked = k.stacked;
    // The T-joint box is checked in every case, so a false TJoints comes from the layout alone:
    // only layouts 2 and 3 let it through.
    c.cb_tjoint = true;
    const TParams p = ParamsFromControls(c, {});
    EXPECT_EQ(p.Layout, k.layout);
    EXPECT_EQ(p.TJoints, k.tjoints) << "layout " << k.layout;
  }
}

TEST(ParamsFromControls, SmoothingMeshOptionsOnlyWhenBuildingForSmoothing) {
  TParamsControls c;
  EXPECT_FALSE(ParamsFromControls(c, {}).ReducedMesh);
  EXPECT_FALSE(ParamsFromControls(c, {}).AltPoleMesh);
  TParamsState forSmoothing;
  forSmoothing.BuildForSmoothing = true;
  EXPECT_TRUE(ParamsFromControls(c, forSmoothing).ReducedMesh);
  EXPECT_TRUE(ParamsFromControls(c, forSmoothing).AltPoleMesh);
  // The T-joint box counts only in a layout that supports it, so the test has to leave the stacked
  // layout before the box can suppress ReducedMesh.
  c.rb_stacked = false;
  c.rb_flat2 = true;
  c.cb_tjoint = true;
  EXPECT_FALSE(ParamsFromControls(c, forSmoothing).ReducedMesh) << "T-joint meshes are never reduced";
}

TEST(ParamsFromControls, VisibilityAndTextureSwitches) {
  TParamsControls c;
  c.cb_showlinks = false;
  TParams p = ParamsFromControls(c, {});
  // The links box governs entries 3 to 6; entry 2 must stay visible.
  for (int i = 3; i <= 6; ++i) EXPECT_FALSE(p.Show[i]) << i;
  EXPECT_TRUE(p.Show[2]);

  TParamsState smoothed;
  smoothed.SmoothedMode = true;
  smoothed.BendForce = 0;
  EXPECT_FALSE(ParamsFromControls(c, smoothed).Show[1]);
  // In smoothed mode either a bend force or a knot width is enough to show entry 1: force 0 with
  // width 3 does, and so does force 1 with width 0.
  c.ud_knwidth = 3;
  EXPECT_TRUE(ParamsFromControls(c, smoothed).Show[1]);
  smoothed.BendForce = 1;
  c.ud_knwidth = 0;
  EXPECT_TRUE(ParamsFromControls(c, smoothed).Show[1]);

  // RaceActive selects which of the two texture boxes is read, so the same controls give opposite
  // results.
  TParamsState racing;
  racing.RaceActive = true;
  EXPECT_FALSE(ParamsFromControls(c, {}).TextureMapped) << "\"Use standard\" is unchecked";
  EXPECT_TRUE(ParamsFromControls(c, racing).TextureMapped) << "\"Use racing\" is checked";
}

}  // namespace
}  // namespace plicorama
