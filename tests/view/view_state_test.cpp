/*
 * Checks, with a panel that counts its redraws, what InvalidateScene does to the shared view state
 * with and without SuppressRebuild.
 */
#include "view/view_state.h"

#include <gtest/gtest.h>

namespace plicorama {
namespace {

struct TCountingPanel : TRedrawTarget {
  int Redraws = 0;
  void Redraw() override { ++Redraws; }
};

TEST(InvalidateScene, MarksTheListAndRedrawsUnlessSuppressed) {
  TCountingPanel panel;
  RebuildList = false;
  Race.Velocity = 1.5;
  InvalidateScene(panel);
  EXPECT_TRUE(RebuildList);
  EXPECT_EQ(Race.Velocity, 0);
  EXPECT_EQ(panel.Redraws, 1);

  RebuildList = false;
  SuppressRebuild = true;
  InvalidateScene(panel);
  // This flag is global, so leaving it set would carry over into later tests.
  SuppressRebuild = false;
  EXPECT_TRUE(RebuildList) << "the next frame still recompiles";
  EXPECT_EQ(panel.Redraws, 1);
}

}  // namespace
}  // namespace plicorama
