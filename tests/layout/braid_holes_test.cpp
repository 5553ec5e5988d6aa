#include "layout/braid_holes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "knots/debug_trace.h"
#include "tests/support/braid_surface.h"
#include "tests/support/knot_words.h"

namespace plicorama {
namespace {

using Entries = std::vector<std::pair<int, int>>;  // (neighbour, twist)

// The grid state of one braid (held on the heap: two 101 x 101 grids).
struct Holes {
  TSeiffert S;
  std::unique_ptr<TFlatGridState> St;
  explicit Holes(const std::string& text) : S(testing::ParsedSurface(text)) {
    St = std::make_unique<TFlatGridState>(S, DefaultParams());
  }
  void Find() {
    BuildBraidHoleGrid(*St);
    FindBraidHoles(*St);
  }
  Entries Of(int h) const {
    Entries e;
    const THoleRec& rec = St->Holes[h];
    for (int i = 1; i <= rec.NNeighbors; ++i) e.emplace_back(rec.Neighbors[i], rec.Twists[i]);
    return e;
  }
};

TEST(BraidHoles, RecordsOfSmallBraids) {
  const struct {
    const char* text;
    std::vector<Entries> holes;
  } cases[] = {
      {"AAA", {{{0, 1}, {2, 1}}, {{1, 1}, {0, 1}}}},
      {"AbAb", {{{0, 1}, {2, 1}}, {{0, -3}, {1, 1}}}},
      {"AA", {{{0, 2}}}},                          // the whole border is the outer region
      {"ABA", {{{0, 2}}}},                         // a single crossing of gap 2: no side twist
      {"AB", {}},
      {"A3a5", {{{0, -2}}}},                       // the crossings' half-twists with their signs
  };
  for (const auto& c : cases) {
    Holes k(c.text);
    k.Find();
    ASSERT_EQ(k.St->NHoles, static_cast<int>(c.holes.size())) << c.text;
    for (int h = 1; h <= k.St->NHoles; ++h) {
      EXPECT_EQ(k.Of(h), c.holes[h - 1]) << c.text << " hole " << h;
      EXPECT_TRUE(k.St->Holes[h].Traced);
      EXPECT_EQ(k.St->Holes[h].Id, h);
    }
    EXPECT_TRUE(k.St->Holes[0].Traced);
    EXPECT_EQ(k.St->Holes[0].NNeighbors, 0) << "the outer region is not traced";
  }
}

TEST(BraidHoles, FigureEightGridAndDump) {
  Holes k("AbAb");
  k.Find();
  // Hole 1 in gap 1 rows 1..2, hole 2 in gap 2 rows 2..3.
  const int expected[5][4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 2, 0}, {0, 0, 2, 0}, {0, 0, 0, 0}};
  for (int r = 0; r <= 4; ++r)
    for (int c = 0; c <= 3; ++c) EXPECT_EQ(k.St->HoleGrid[r][c], expected[r][c]) << "row " << r << " column " << c;
  const std::vector<std::string> lines = HoleRecordLines(*k.St);
  EXPECT_EQ(lines, (std::vector<std::string>{"------- holes ------------------", "1: 0(1) 2(1) ", "2: 0(-3) 1(1) "}));
  DumpHoleRecords(*k.St);  // into the trace, which keeps nothing
  DebugTrace("any text");
}

TEST(BraidHoles, TheLimitCountsTheMergedRecord) {
  // 10_67 (gap 1 rows 3..12) and 10_110 walk more than 20 entries, which
  // merge to a handful.
  for (const char* text : {"AAACdBCdbbCBaB", "AdcBcdBBBCAb"}) {
    Holes k(text);
    ASSERT_NO_THROW(k.Find()) << text;
    for (int h = 1; h <= k.St->NHoles; ++h) EXPECT_LE(k.St->Holes[h].NNeighbors, 7) << text << " hole " << h;
  }
  // Gap 2's middle hole meets the holes of its top and bottom, the outer
  // region twice and the holes of gaps 1 and 3 between: m_A + m_C + 4
  // entries with m_A + m_C + 1 holes in all.
  const auto word = [](int a, int c) {
    std::string w = "BB";
    for (int i = 0; i < a || i < c; ++i) w += std::string(i < a ? "A" : "") + (i < c ? "C" : "");
    return w + "BB";
  };
  Holes fits(word(9, 7));
  ASSERT_NO_THROW(fits.Find());
  ASSERT_EQ(fits.St->NHoles, 17);
  const int middle = fits.St->HoleGrid[2][2];
  EXPECT_EQ(fits.St->Holes[middle].NNeighbors, 20);
  Holes tooMany(word(9, 8));
  EXPECT_THROW(tooMany.Find(), BoundsError) << "21 entries";
}

TEST(BraidHoles, TheTablesAndTheGridHaveTheirBounds) {
  Holes twenty(std::string(21, 'A'));
  EXPECT_NO_THROW(twenty.Find());
  EXPECT_EQ(twenty.St->NHoles, 20);
  Holes more(std::string(22, 'A'));
  EXPECT_THROW(more.Find(), BoundsError) << "a 21st hole";

  Holes rows99(std::string(99, 'A'));
  EXPECT_NO_THROW(BuildBraidHoleGrid(*rows99.St));
  Holes rows100(std::string(100, 'A'));
  EXPECT_THROW(BuildBraidHoleGrid(*rows100.St), BoundsError) << "row 101 lies outside the grid";
  Holes huge(std::string(1000000, 'A'));
  EXPECT_THROW(BuildBraidHoleGrid(*huge.St), BoundsError);
}

TEST(BraidHoles, EveryTableKnotHasConsistentHoles) {
  for (const std::string& word : testing::TableKnotWords()) {
    Holes k(word);
    ASSERT_NO_THROW(k.Find()) << word;
    std::set<int> positions;
    for (int j = 1; j <= k.S.NCross; ++j) positions.insert(std::abs(k.S.Gens[j]));
    EXPECT_EQ(k.St->NHoles, k.S.NCross - static_cast<int>(positions.size())) << word;
    for (int h = 1; h <= k.St->NHoles; ++h) {
      const Entries e = k.Of(h);
      ASSERT_FALSE(e.empty()) << word << " hole " << h;
      for (size_t i = 0; e.size() > 1 && i < e.size(); ++i)
        EXPECT_NE(e[i].first, e[(i + 1) % e.size()].first) << word << " hole " << h << " entry " << i + 1;
      // A border between two holes has the same half-twists from both sides.
      for (const auto& [other, twist] : e) {
        if (other == 0) continue;
        int here = 0, there = 0;
        for (const auto& [n, t] : e) here += n == other ? t : 0;
        for (const auto& [n, t] : k.Of(other)) there += n == h ? t : 0;
        EXPECT_EQ(here, there) << word << " border of holes " << h << " and " << other;
      }
    }
  }
}

}  // namespace
}  // namespace plicorama
