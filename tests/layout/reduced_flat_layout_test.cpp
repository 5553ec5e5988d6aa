// The grid layout stage by stage: embedding of the hole records in the cell
// grid, the final passes, junction disks and border bands, the small-hole
// enlargement of DT hole tables and the reduced-flat driver.
#include "layout/reduced_flat_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "knots/knot_table.h"
#include "layout/braid_holes.h"
#include "layout/hole_embedding.h"
#include "layout/junction_bands.h"
#include "layout/small_holes.h"
#include "tests/support/braid_surface.h"
#include "tests/support/skeleton_checks.h"

namespace plicorama {
namespace {

using Cell = std::pair<int, int>;
using testing::ExpectBand;

TParams GridSettings() {
  TParams p = DefaultParams();
  p.Diameter = 0.6;
  p.Distance = 0.5;
  return p;
}

// Hand-written hole records 1..Lists.size(), twists 0 unless given.
void FillHoles(THoleTable& Holes, const std::vector<std::vector<int>>& Lists,
               const std::vector<std::vector<int>>& Twists = {}) {
  for (size_t h = 1; h <= Lists.size(); ++h) {
    THoleRec& rec = Holes[h];
    const std::vector<int>& list = Lists[h - 1];
    rec.NNeighbors = static_cast<int>(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      rec.Neighbors[i + 1] = list[i];
      rec.Twists[i + 1] = h - 1 < Twists.size() && i < Twists[h - 1].size() ? Twists[h - 1][i] : 0;
    }
    rec.Id = static_cast<int>(h);
  }
}

// A triangle 1 inside holes 2, 3, 4, each of which borders the outer region.
const std::vector<std::vector<int>> kInnerTriangle = {{2, 3, 4}, {1, 4, 0, 3}, {1, 2, 0, 4}, {1, 3, 0, 2}};

// One grid build, on the heap (two 101 x 101 grids).
struct Grid {
  TSeiffert S;
  std::unique_ptr<TFlatGridState> St;
  explicit Grid(const std::string& Text = "") : S(testing::ParsedSurface(Text)) {
    St = std::make_unique<TFlatGridState>(S, GridSettings());
  }
  // The braid's holes embedded, as the driver does it.
  void Embed() {
    BuildBraidHoleGrid(*St);
    FindBraidHoles(*St);
    LayoutHolesOnGrid(*St);
  }
  // A hand-written hole record.
  void SetHoles(const std::vector<std::vector<int>>& Lists, const std::vector<std::vector<int>>& Twists = {}) {
    St->NHoles = static_cast<int>(Lists.size());
    FillHoles(St->Holes, Lists, Twists);
  }
  // The cells of the rows and columns 1..100 that hold a hole.
  std::map<Cell, int> HoleCells() const {
    std::map<Cell, int> cells;
    for (int r = 1; r <= 100; ++r)
      for (int c = 1; c <= 100; ++c)
        if (St->CellGrid[r][c] > 0) cells[{r, c}] = St->CellGrid[r][c];
    return cells;
  }
  void Box(int minRow, int maxRow, int minCol, int maxCol) const {
    EXPECT_EQ(St->MinRow, minRow);
    EXPECT_EQ(St->MaxRow, maxRow);
    EXPECT_EQ(St->MinCol, minCol);
    EXPECT_EQ(St->MaxCol, maxCol);
  }
  std::vector<int> Neighbours(int h) const {
    std::vector<int> n;
    for (int i = 1; i <= St->Holes[h].NNeighbors; ++i) n.push_back(St->Holes[h].Neighbors[i]);
    return n;
  }
  std::vector<int> Twists(int h) const {
    std::vector<int> t;
    for (int i = 1; i <= St->Holes[h].NNeighbors; ++i) t.push_back(St->Holes[h].Twists[i]);
    return t;
  }
};

TEST(HoleEmbedding, BraidsEmbedAsColumnsOfHoleCells) {
  const struct {
    const char* text;
    std::map<Cell, int> cells;
    int minRow, maxRow;
  } cases[] = {
      {"AAA", {{{50, 50}, 1}, {{51, 50}, 2}}, 50, 51},
      {"AbAb", {{{50, 50}, 1}, {{51, 50}, 2}}, 50, 51},
      {"AAAAA", {{{49, 50}, 1}, {{50, 50}, 2}, {{51, 50}, 3}, {{52, 50}, 4}}, 49, 52},
  };
  for (const auto& c : cases) {
    Grid g(c.text);
    g.Embed();
    EXPECT_EQ(g.HoleCells(), c.cells) << c.text;
    g.Box(c.minRow, c.maxRow, 50, 50);
    for (int h = 1; h <= g.St->NHoles; ++h) EXPECT_EQ(g.St->Holes[h].State, 2) << c.text << " hole " << h;
  }
}

TEST(HoleEmbedding, TheTrefoilsSecondHoleIsRingedByTheOuterRegion) {
  Grid g("AAA");
  BuildBraidHoleGrid(*g.St);
  FindBraidHoles(*g.St);
  ClearCellGrid(*g.St);
  PlaceFirstHole(*g.St);
  EXPECT_EQ(g.St->Holes[1].State, 2);
  for (const Cell& c : {Cell{50, 51}, Cell{49, 50}, Cell{50, 49}}) EXPECT_EQ(g.St->CellGrid[c.first][c.second], 0);
  EXPECT_EQ(g.St->CellGrid[51][50], 2);
  EXPECT_EQ(g.St->CellGrid[51][49], -1);
  EXPECT_EQ(PickNextHole(*g.St), 2);
  EXPECT_EQ(HoleRingSize(*g.St, 1), 4);
  ASSERT_TRUE(ExpandNextHole(*g.St));
  for (const Cell& c : {Cell{51, 49}, Cell{52, 50}, Cell{51, 51}}) EXPECT_EQ(g.St->CellGrid[c.first][c.second], 0);
  EXPECT_EQ(PickNextHole(*g.St), 3) << "no seen hole is left";
  EXPECT_FALSE(ExpandNextHole(*g.St));
}

TEST(HoleEmbedding, TheStartHoleAndTheNextHoleFollowTheirTies) {
  const struct {
    std::vector<int> counts;
    int start;
  } starts[] = {
      {{3, 3}, 1},     // equal counts: the lowest number
      {{4, 2}, 1},     // four neighbours stay
      {{2, 4, 4}, 2},  // the first with four
      {{3, 5}, 2},     // five before three
      {{3, 2}, 2},     // otherwise the fewer
  };
  for (const auto& c : starts) {
    Grid g;
    std::vector<std::vector<int>> lists;
    for (const int n : c.counts) lists.emplace_back(n, 0);
    g.SetHoles(lists);
    ClearCellGrid(*g.St);
    PlaceFirstHole(*g.St);
    for (int h = 1; h <= g.St->NHoles; ++h) EXPECT_EQ(g.St->Holes[h].State == 2, h == c.start) << "hole " << h;
  }

  const struct {
    std::vector<std::pair<int, int>> seen;  // (neighbours, cells); 0 neighbours: not seen
    int next;
  } picks[] = {
      {{{3, 1}, {3, 1}}, 1},          // equal: the lowest number
      {{{3, 1}, {3, 2}}, 2},          // equal counts: more cells
      {{{5, 1}, {4, 1}, {4, 3}}, 2},  // the lowest with four
      {{{2, 1}, {0, 0}, {4, 1}}, 3},  // four before fewer
      {{{0, 0}, {0, 0}}, 3},          // none seen
  };
  for (const auto& c : picks) {
    Grid g;
    std::vector<std::vector<int>> lists;
    for (const auto& [n, cells] : c.seen) lists.emplace_back(n, 0);
    g.SetHoles(lists);
    for (int h = 1; h <= g.St->NHoles; ++h) {
      g.St->Holes[h].State = c.seen[h - 1].first > 0 ? 1 : 0;
      g.St->Holes[h].NCells = c.seen[h - 1].second;
    }
    EXPECT_EQ(PickNextHole(*g.St), c.next);
  }
}

TEST(HoleEmbedding, ABentHoleCannotStretchButARowStripCan) {
  for (const bool lastInColumn : {true, false}) {
    Grid g;
    g.SetHoles({{0, 0, 0, 0, 0, 0}});
    ClearCellGrid(*g.St);
    PutHoleInCell(*g.St, 50, 50, 1);
    if (lastInColumn) {
      PutHoleInCell(*g.St, 50, 51, 1);
      PutHoleInCell(*g.St, 51, 50, 1);
    } else {
      PutHoleInCell(*g.St, 51, 50, 1);
      PutHoleInCell(*g.St, 50, 51, 1);
    }
    const bool stretched = StretchHole(*g.St, 1);
    const THoleRec& r = g.St->Holes[1];
    if (lastInColumn) {
      EXPECT_FALSE(stretched) << "two rows by two columns";
      EXPECT_EQ(r.MaxRow - r.MinRow, 1);
      EXPECT_EQ(r.MaxCol - r.MinCol, 1);
    } else {
      EXPECT_TRUE(stretched);
      EXPECT_EQ(std::make_pair(r.MinRow, r.MaxRow), std::make_pair(50, 50));
      EXPECT_EQ(std::make_pair(r.MinCol, r.MaxCol), std::make_pair(50, 51));
    }
  }
}

TEST(HoleEmbedding, ARingWithoutAKnownNeighbourEndsTheGrowth) {
  Grid g;
  g.SetHoles({{2, 2}, {1, 0}});  // hole 2 twice: no ring cell has a single-valued position
  ClearCellGrid(*g.St);
  PutHoleInCell(*g.St, 50, 50, 1);
  PutHoleInCell(*g.St, 49, 50, 2);
  g.St->Holes[2].State = 2;
  EXPECT_FALSE(ExpandNextHole(*g.St));
  EXPECT_EQ(g.St->CellGrid[51][50], -1) << "nothing written";
}

TEST(GridPasses, TheTrefoilIsNotTurnedAndAStripTurnsIntoColumn51) {
  Grid trefoil("AAA");
  trefoil.Embed();
  trefoil.Box(50, 51, 50, 50);

  Grid strip;
  strip.SetHoles({{0}});
  ClearCellGrid(*strip.St);
  for (const int c : {50, 51, 52}) strip.St->CellGrid[50][c] = 1;
  UpdateCellBounds(*strip.St, true);
  TurnGridToFullestSide(*strip.St);
  EXPECT_EQ(strip.HoleCells(), (std::map<Cell, int>{{{49, 51}, 1}, {{50, 51}, 1}, {{51, 51}, 1}}));
  strip.Box(49, 51, 50, 51);  // the box starts at the centre cell
  EXPECT_EQ(strip.St->CellGrid[50][50], 0);
}

TEST(GridPasses, ANotchIsFilledOnlyWhereBothFlanksContinue) {
  for (const int northEast : {1, 4}) {
    Grid g;
    g.St->NHoles = 4;
    ClearCellGrid(*g.St);
    g.St->CellGrid[49][50] = 1;          // N
    g.St->CellGrid[49][51] = northEast;  // NE
    g.St->CellGrid[50][51] = 3;          // E
    g.St->CellGrid[51][50] = 2;          // S
    g.St->CellGrid[51][51] = 2;          // SE
    UpdateCellBounds(*g.St, true);
    g.Box(49, 51, 50, 51);
    FillConvexCorners(*g.St);
    EXPECT_EQ(g.St->CellGrid[50][50], northEast == 1 ? 3 : 0) << "NE " << northEast;
  }
}

TEST(GridPasses, AnEmptyGridIsAllOuterRegionRoundTheCentre) {
  Grid g;
  LayoutHolesOnGrid(*g.St);
  EXPECT_TRUE(g.HoleCells().empty());
  g.Box(50, 50, 50, 50);
  EXPECT_EQ(g.St->CellGrid[1][1], 0);
  EXPECT_EQ(g.St->CellGrid[100][100], 0);
  EXPECT_EQ(g.St->CellGrid[0][0], -1) << "row and column 0 are left as they are";
}

TEST(GridPasses, APieceOfASplitHoleTakesItsHolesNumber) {
  Grid g;
  g.SetHoles({{0}, {0}});
  g.St->Holes[2].Id = 1;
  ClearCellGrid(*g.St);
  g.St->CellGrid[50][50] = 1;
  g.St->CellGrid[51][50] = 2;
  UpdateCellBounds(*g.St, true);
  RenumberCellsById(*g.St);
  EXPECT_EQ(g.HoleCells(), (std::map<Cell, int>{{{50, 50}, 1}, {{51, 50}, 1}}));
}

TEST(GridPasses, TheCellDumpListsColumnsFromTheRight) {
  Grid g("AAA");
  g.Embed();
  EXPECT_EQ(CellGridLines(*g.St), (std::vector<std::string>{"GRID===========================", " 1  2 "}));
}

// Junction regions, centres (x, y) in pitches and the slots of each disk.
struct TJunctionExpectation {
  Cell corner;
  std::array<int32_t, 3> regions;
  double x, y;
};

void ExpectJunctions(const Grid& g, const TJunctionLayout& L, const std::vector<TJunctionExpectation>& expected) {
  const double p = g.St->Settings.Diameter + g.St->Settings.Distance;
  ASSERT_EQ(g.S.NDisks, static_cast<int>(expected.size()));
  for (int k = 1; k <= g.S.NDisks; ++k) {
    const TJunctionExpectation& e = expected[k - 1];
    EXPECT_EQ(Cell(L.Junctions[k].Row, L.Junctions[k].Col), e.corner) << "junction " << k;
    EXPECT_EQ(L.Junctions[k].Regions, e.regions) << "junction " << k;
    EXPECT_NEAR(g.S.Disks[k].Center.X, e.x * p, 1e-6) << "junction " << k;
    EXPECT_NEAR(g.S.Disks[k].Center.Y, e.y * p, 1e-6) << "junction " << k;
    EXPECT_EQ(g.S.Disks[k].Center.Z, 0.0f);
    EXPECT_EQ(g.S.Disks[k].NAttach, 3) << "junction " << k;
  }
  EXPECT_EQ(L.MissingBorders, 0);
}

TEST(JunctionBands, TheTrefoilHasTwoJunctionsAndThreeBands) {
  Grid g("AAA");
  g.Embed();
  const TJunctionLayout L = BuildJunctionDisksAndBands(*g.St);
  ExpectJunctions(g, L, {{{50, 49}, {0, 2, 1}, 0, -0.5}, {{50, 50}, {1, 2, 0}, 0, 0.5}});
  ASSERT_EQ(g.S.NBands, 3);
  ExpectBand(g.S, 1, {2, 4, 1, 4, 1});  // hole 1 against the outer region, over the top
  ExpectBand(g.S, 2, {1, 0, 2, 0, 1});  // hole 2 against the outer region, below
  ExpectBand(g.S, 3, {2, 2, 1, 6, 1});  // between the holes
  const auto slots = [&](int d) {
    std::vector<int> s;
    for (int i = 1; i <= g.S.Disks[d].NAttach; ++i) s.push_back(g.S.Disks[d].Attach[i].Slot);
    return s;
  };
  EXPECT_EQ(slots(1), (std::vector<int>{0, 4, 6}));
  EXPECT_EQ(slots(2), (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(FindJunction(L, g.S.NDisks, 1, 0, 2), 1);
  EXPECT_EQ(FindJunction(L, g.S.NDisks, 2, 0, 1), 2);
  EXPECT_EQ(FindJunction(L, g.S.NDisks, 1, 2, 3), 0);
  EXPECT_EQ(g.S.Disks.Length(), 8 * 3);
  EXPECT_EQ(g.S.Bands.Length(), 3 * 2);
}

TEST(JunctionBands, TheFigureEightCarriesItsBordersTwists) {
  Grid g("AbAb");
  g.Embed();
  const TJunctionLayout L = BuildJunctionDisksAndBands(*g.St);
  ExpectJunctions(g, L, {{{50, 49}, {0, 2, 1}, 0, -0.5}, {{50, 50}, {1, 2, 0}, 0, 0.5}});
  ASSERT_EQ(g.S.NBands, 3);
  EXPECT_EQ(g.S.Bands[1].Twist, 1);
  EXPECT_EQ(g.S.Bands[2].Twist, 1);
  EXPECT_EQ(g.S.Bands[3].Twist, -3);
}

TEST(JunctionBands, TheTorusKnotHasAPairOfJunctionsAtEveryInnerBorder) {
  Grid g("AAAAA");
  g.Embed();
  const TJunctionLayout L = BuildJunctionDisksAndBands(*g.St);
  ExpectJunctions(g, L,
                  {{{49, 49}, {0, 2, 1}, -1, -0.5},
                   {{49, 50}, {1, 2, 0}, -1, 0.5},
                   {{50, 49}, {0, 3, 2}, 0, -0.5},
                   {{50, 50}, {2, 3, 0}, 0, 0.5},
                   {{51, 49}, {0, 4, 3}, 1, -0.5},
                   {{51, 50}, {3, 4, 0}, 1, 0.5}});
  ASSERT_EQ(g.S.NBands, 9);
  std::map<int, int> twists;
  for (int b = 1; b <= 9; ++b) ++twists[g.S.Bands[b].Twist];
  EXPECT_EQ(twists, (std::map<int, int>{{0, 4}, {1, 5}}));
  EXPECT_SKELETON_VALID(g.S, "AAAAA");
}

TEST(JunctionBands, OneJunctionBeyondTheDiskArrayIsABoundsError) {
  // "A" has a disk array of 8; a grid of many junctions overflows it.
  Grid g("A");
  g.St->NHoles = 5;
  ClearCellGrid(*g.St);
  for (int h = 1; h <= 5; ++h) g.St->CellGrid[50][48 + h] = h;
  UpdateCellBounds(*g.St, true);
  EXPECT_THROW(BuildJunctionDisksAndBands(*g.St), BoundsError);
}

// The split fixture: x = 1 with neighbours h = 2, a = 3, y = 4, b = 5.
TEST(SmallHoles, ASplitCutsAlongTheChordFromHToTheOppositeBorder) {
  Grid g;
  g.SetHoles({{2, 3, 4, 5}, {3, 1, 5}, {4, 1, 2}, {5, 1, 3}, {2, 1, 4}},
             {{11, 12, 13, 14}, {21, 22, 23}, {}, {41, 42, 43}});
  THoleTable& holes = g.St->Holes;
  EXPECT_EQ(NeighborPosition(holes, 1, 4), 3);
  EXPECT_EQ(NeighborPosition(holes, 1, 7), 0);
  EXPECT_EQ(WrapHolePosition(holes, 1, 7), 3);
  EXPECT_EQ(WrapHolePosition(holes, 1, 0), 4);
  SplitHole(holes, g.St->NHoles, 1, 2);
  ASSERT_EQ(g.St->NHoles, 6);
  EXPECT_EQ(g.Neighbours(2), (std::vector<int>{3, 1, 6, 5}));
  EXPECT_EQ(g.Twists(2), (std::vector<int>{21, 22, 0, 23}));
  EXPECT_EQ(g.Neighbours(4), (std::vector<int>{5, 6, 1, 3}));
  EXPECT_EQ(g.Twists(4), (std::vector<int>{41, 42, 0, 43}));
  EXPECT_EQ(g.Neighbours(5), (std::vector<int>{2, 6, 4}));
  EXPECT_EQ(g.Neighbours(3), (std::vector<int>{4, 1, 2})) << "a lies on x's side";
  EXPECT_EQ(g.Neighbours(1), (std::vector<int>{2, 3, 4, 6}));
  EXPECT_EQ(g.Twists(1), (std::vector<int>{11, 12, 13, 0}));
  EXPECT_EQ(g.Neighbours(6), (std::vector<int>{4, 5, 2, 1}));
  EXPECT_EQ(g.Twists(6), (std::vector<int>{13, 14, 11, 0}));
  EXPECT_EQ(holes[6].Id, holes[1].Id);
  EXPECT_EQ(holes[1].State, 1);
  EXPECT_EQ(holes[6].State, 1);
}

TEST(SmallHoles, InnerTrianglesAndBigonsSplitTheirNeighbours) {
  Grid tri;
  tri.SetHoles(kInnerTriangle);
  EnlargeSmallHoles(tri.St->Holes, tri.St->NHoles);
  EXPECT_EQ(tri.St->NHoles, 5);
  EXPECT_EQ(tri.Neighbours(1), (std::vector<int>{2, 5, 3, 4}));
  EXPECT_EQ(tri.St->Holes[5].Id, 2);
  for (int h = 1; h <= 4; ++h) EXPECT_EQ(tri.St->Holes[h].Id, h);

  // A bigon between 2 and 3: two splits.
  Grid bigon;
  bigon.SetHoles({{2, 3}, {1, 3, 0, 3}, {1, 2, 0, 2}});
  EnlargeSmallHoles(bigon.St->Holes, bigon.St->NHoles);
  EXPECT_EQ(bigon.St->NHoles, 5);

  // A small hole at the outer region is left as it is.
  Grid outer;
  outer.SetHoles({{0, 2, 3}, {1, 3, 0, 3}, {1, 2, 0, 2}});
  EnlargeSmallHoles(outer.St->Holes, outer.St->NHoles);
  EXPECT_EQ(outer.St->NHoles, 3);
  EXPECT_EQ(outer.Neighbours(1), (std::vector<int>{0, 2, 3}));
}

TEST(SmallHoles, WholeHolesOfMoreThanThreeSidesSplitFirst) {
  Grid g;
  g.SetHoles({{0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0}});
  THoleTable& h = g.St->Holes;
  EXPECT_TRUE(SplitCandidateBefore(h, 2, 1)) << "both whole: more sides";
  EXPECT_FALSE(SplitCandidateBefore(h, 1, 2));
  h[2].State = 1;
  EXPECT_TRUE(SplitCandidateBefore(h, 1, 2)) << "a whole hole of four before a split one of five";
  EXPECT_FALSE(SplitCandidateBefore(h, 2, 1));
  EXPECT_FALSE(SplitCandidateBefore(h, 3, 2)) << "a whole triangle after a split hole of five";
  EXPECT_TRUE(SplitCandidateBefore(h, 2, 3));
}

TEST(SmallHoles, TooManyHolesIsABoundsError) {
  Grid g;
  std::vector<std::vector<int>> lists = kInnerTriangle;
  lists.resize(20, {0});
  g.SetHoles(lists);
  EXPECT_THROW(EnlargeSmallHoles(g.St->Holes, g.St->NHoles), BoundsError);
}

TEST(ReducedFlatLayout, FlatDTWithoutAHoleTableTakesTheBraidsHoles) {
  TParams reduced = GridSettings();
  reduced.Layout = 2;
  TParams dt = reduced;
  dt.Layout = 3;
  TSeiffert a = testing::ParsedSurface("AbAb"), b = testing::ParsedSurface("AbAb");
  BuildReducedFlatLayout(a, reduced);
  BuildReducedFlatLayout(b, dt);
  ASSERT_EQ(a.NDisks, 2);
  ASSERT_EQ(b.NDisks, 2);
  ASSERT_EQ(b.NBands, 3);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(a.Bands[k].Twist, b.Bands[k].Twist);
    EXPECT_EQ(a.Bands[k].EndA, b.Bands[k].EndA);
  }
}

TEST(ReducedFlatLayout, AHoleTableFromTheCallerReplacesTheBraidsHoles) {
  TParams dt = GridSettings();
  dt.Layout = 3;
  // The trefoil's two holes, handed in as a DT table: nothing to enlarge.
  TDTHoleTable table;
  table.NHoles = 2;
  FillHoles(table.Holes, {{0, 2}, {1, 0}}, {{3, 3}, {3, 3}});
  TSeiffert S = testing::ParsedSurface("AAAAAAA");  // not what the table shows
  BuildReducedFlatLayout(S, dt, &table);
  ASSERT_EQ(S.NDisks, 2);
  ASSERT_EQ(S.NBands, 3);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(S.Bands[k].Twist, 3);

}

TEST(ReducedFlatLayout, ThePiecesOfACutHoleBorderTheOtherRegionsAsTheWholeHole) {
  TParams dt = GridSettings();
  dt.Layout = 3;
  // Hole 1 is a triangle inside 2, 3, 4: hole 2 is cut for it, and the grid
  // shows both pieces as hole 2. Each border gets its own twist to tell the
  // bands apart.
  TDTHoleTable tri;
  tri.NHoles = 4;
  FillHoles(tri.Holes, kInnerTriangle, {{1, 2, 3}, {1, 4, 5, 6}, {2, 6, 7, 8}, {3, 8, 9, 4}});
  TSeiffert S = testing::ParsedSurface("AAAAAAAAAAAA");
  BuildReducedFlatLayout(S, dt, &tri);
  // The picture of the four regions and the outer one: six junctions, nine
  // borders, no chord between the pieces.
  ASSERT_EQ(S.NDisks, 6);
  ASSERT_EQ(S.NBands, 9);
  EXPECT_TRUE(AllDisksHaveThreeAttachments(S));
  std::multiset<int> twists;
  for (int b = 1; b <= S.NBands; ++b) twists.insert(S.Bands[b].Twist);
  EXPECT_EQ(twists, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(ReducedFlatLayout, FlatDTTakesTheHolesOfTheShownTableRow) {
  if (KnotCount == 0) FillKnotTable();
  TParams dt = GridSettings();
  dt.Layout = 3;
  const auto rowOf = [](const std::string& Name) {
    for (int row = 1; row <= KnotCount; ++row)
      if (KnotTable[row].Name == Name) return row;
    ADD_FAILURE() << "no table row " << Name;
    return 1;
  };
  // 3_1's DT holes: two disks joined by three bands of one half-twist each,
  // all the same way. The edit shows another word, which only the braid path
  // would read.
  TBuildControls controls;
  controls.SelectedKnot = rowOf("3_1");
  TSeiffert S = testing::ParsedSurface("AbAb");
  BuildReducedFlatLayout(S, dt, controls);
  ASSERT_EQ(S.NDisks, 2);
  ASSERT_EQ(S.NBands, 3);
  for (int b = 1; b <= 3; ++b) EXPECT_EQ(S.Bands[b].Twist, S.Bands[1].Twist);
  EXPECT_EQ(std::abs(S.Bands[1].Twist), 1);

  // Without a row, and in layout 2, the braid's holes.
  TSeiffert braid = testing::ParsedSurface("AbAb");
  BuildReducedFlatLayout(braid, dt);
  for (TBuildControls c : {TBuildControls{}, controls}) {
    TParams p = dt;
    p.Layout = c.SelectedKnot == 0 ? 3 : 2;
    TSeiffert T = testing::ParsedSurface("AbAb");
    BuildReducedFlatLayout(T, p, c);
    ASSERT_EQ(T.NBands, braid.NBands);
    for (int b = 1; b <= T.NBands; ++b) EXPECT_EQ(T.Bands[b].Twist, braid.Bands[b].Twist);
  }

  // The swap limit leaves holes that are not the knot's: no disk.
  TDTHoleTable table;
  EXPECT_FALSE(TableRowDTHoles(rowOf("9_27"), table));
  controls.SelectedKnot = rowOf("9_27");
  TSeiffert limited = testing::ParsedSurface(KnotTable[rowOf("9_27")].Braid);
  BuildReducedFlatLayout(limited, dt, controls);
  EXPECT_EQ(limited.NDisks, 0);
  EXPECT_EQ(limited.NBands, 0);

  for (int row : {-1, KnotCount + 1, 301}) {
    controls.SelectedKnot = row;
    if (row < 1) {
      EXPECT_NO_THROW(BuildReducedFlatLayout(S, dt, controls)) << "no row shown";
    } else {
      EXPECT_THROW(BuildReducedFlatLayout(S, dt, controls), BoundsError) << row;
    }
    EXPECT_THROW(TableRowDTHoles(row, table), BoundsError) << row;
  }
}

TEST(ReducedFlatLayout, PicturesOfPartOfTheKnotLeaveNoDisk) {
  const struct {
    const char* text;
    bool splits;
  } cases[] = {
      {"A", false},          // no hole: an empty grid
      {"AA", false},         // one hole with a single neighbour: no start pattern
      {"AAABBB", false},     // the granny knot: holes 3 and 4 never reach the grid
      {"AAAC", true},        // trefoil beside an unknot
      {"AAACCC", true},      // two trefoils side by side
      {"ABCBBABC", false},   // junction disks that no border reaches
  };
  for (const auto& c : cases) {
    TSeiffert S = testing::ParsedSurface(c.text);
    EXPECT_EQ(BraidSplits(S), c.splits) << c.text;
    TParams p = GridSettings();
    p.Layout = 2;
    BuildReducedFlatLayout(S, p);
    EXPECT_EQ(S.NDisks, 0) << c.text;
    EXPECT_EQ(S.NBands, 0) << c.text;
  }
}

}  // namespace
}  // namespace plicorama
