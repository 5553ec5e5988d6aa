#include "knots/dt_holes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/dt_codes.h"

namespace plicorama {
namespace {

using Entries = std::vector<std::pair<int, int>>;  // (neighbour, twist)

Entries Of(const THoleTable& T, int h) {
  Entries e;
  for (int i = 1; i <= T[h].NNeighbors; ++i) e.emplace_back(T[h].Neighbors[i], T[h].Twists[i]);
  return e;
}

// Empty when every border is listed by both its regions with the same twist
// sum, and no entry names a region outside 0..NHoles.
std::string AsymmetryOf(const THoleTable& T, int NHoles) {
  std::map<std::pair<int, int>, std::pair<int, int>> borders;  // (h, k) -> (entries, twist sum)
  for (int h = 0; h <= NHoles; ++h)
    for (const auto& [k, twist] : Of(T, h)) {
      if (k < 0 || k > NHoles) return "region " + std::to_string(h) + " names region " + std::to_string(k);
      auto& b = borders[{h, k}];
      ++b.first;
      b.second += twist;
    }
  for (const auto& [hk, b] : borders) {
    const auto other = borders.find({hk.second, hk.first});
    if (other == borders.end() || other->second != b)
      return "the border of " + std::to_string(hk.first) + " and " + std::to_string(hk.second) + " differs between them";
  }
  return {};
}

TEST(DTHoles, TheTrefoilHasTwoHolesAsItsClosedBraid) {
  THoleTable t;
  int32_t nHoles = -1;
  const TDTConversion c = DTCodeToHoles("[4;6;2]", t, nHoles, true);
  EXPECT_EQ(c.Swaps, 0);
  EXPECT_EQ(c.Disks, 2);
  EXPECT_TRUE(c.SearchFinished);
  ASSERT_EQ(nHoles, 2);
  EXPECT_EQ(Of(t, 0), (Entries{{1, 1}, {2, 1}}));
  // The two holes that the braid path traces for "AAA".
  EXPECT_EQ(Of(t, 1), (Entries{{0, 1}, {2, 1}}));
  EXPECT_EQ(Of(t, 2), (Entries{{1, 1}, {0, 1}}));
  EXPECT_EQ(t[3].NNeighbors, 0);
}

TEST(DTHoles, OnlyTheDocumentedFieldsAreWritten) {
  THoleTable t;
  for (THoleRec& r : t) {
    r.Id = 77;
    r.NNeighbors = 5;
  }
  int32_t nHoles = 0;
  DTCodeToHoles("[4;6;2]", t, nHoles, true);
  EXPECT_EQ(t[1].Id, 77);
  EXPECT_EQ(t[3].NNeighbors, 0) << "the record after the last hole";
  EXPECT_EQ(t[4].NNeighbors, 5) << "records beyond it stay";
}

// The five codes whose disk search keeps adding crossings by its swaps.
const std::set<std::string> kSwapLimitRows = {"9_27", "9_29", "9_40", "10_42", "10_44"};

TEST(DTHoles, TheSwapLimitIsReportedAsAnUnfinishedSearch) {
  for (const TKnotEntry& row : testing::TableRows()) {
    THoleTable t;
    int32_t nHoles = 0;
    const TDTConversion c = DTCodeToHoles(row.DTCode, t, nHoles, true);
    const bool limited = kSwapLimitRows.count(row.Name) > 0;
    EXPECT_EQ(c.SearchFinished, !limited) << row.Name;
    if (limited) {
      EXPECT_EQ(c.Swaps, kMaxSwaps) << row.Name;
    } else {
      EXPECT_LT(c.Swaps, kMaxSwaps) << row.Name;
    }
  }
}

// The stages one by one on every table code: after the cutting every disk
// has at most three crossings, each cut added one crossing of sign 0 and one
// disk, and the finished table is symmetric with nodes - disks + 1 holes,
// sorted by falling neighbour count behind the outer region.
TEST(DTHoles, EveryTableCodeGivesASymmetricTableOfNodesMinusDisksPlusOneHoles) {
  std::set<int> cutSizes;  // crossings of the disks that were cut
  for (const TKnotEntry& row : testing::TableRows()) {
    TDiagram d;
    BuildDiagramFromDT(row.DTCode, d);
    const TDTConversion c = FindSeifertDisks(d);
    int expectedCuts = 0;
    std::set<int> disksSeen;
    for (TCrossing* n = d.Head; n; n = n->Next)
      for (TPort& p : n->Ports)
        if (p.Label > 0 && disksSeen.insert(p.Label).second) {
          const int m = DiskCrossings(d, &p);
          if (m > 3) {
            expectedCuts += m - 3;
            cutSizes.insert(m);
          }
        }
    if (c.SearchFinished) {
      EXPECT_EQ(static_cast<int>(disksSeen.size()), c.Disks) << row.Name;
    }
    const int nodesBefore = d.NodeCount();
    SplitDisksToThreeSided(d);
    EXPECT_EQ(d.NodeCount() - nodesBefore, expectedCuts) << row.Name;
    int disks = 0, zeroSigns = 0;
    for (TCrossing* n = d.Head; n; n = n->Next) {
      zeroSigns += n->Sign == 0;
      for (TPort& p : n->Ports)
        if (p.Label > 0) {
          disks = std::max(disks, p.Label);
          ASSERT_LE(DiskCrossings(d, &p), 3) << row.Name << ": disk " << p.Label;
        }
    }
    EXPECT_EQ(zeroSigns, expectedCuts) << row.Name;
    if (!c.SearchFinished) continue;  // unwalked circles were taken as regions
    EXPECT_EQ(disks, c.Disks + expectedCuts) << row.Name;

    const int32_t regions = ChooseOuterHole(d);
    THoleTable t;
    BuildHoleTable(d, t, regions);
    const int32_t nHoles = regions - 1;
    EXPECT_EQ(nHoles, d.NodeCount() - disks + 1) << row.Name;
    EXPECT_EQ(AsymmetryOf(t, nHoles), "") << row.Name << " before sorting";
    // Merged runs keep every crossing's sign: the twists of a record add up
    // to the signs round its face cycle.
    for (int h = 0; h <= nHoles; ++h) {
      TPort* start = nullptr;
      for (TCrossing* n = d.Head; n && !start; n = n->Next)
        for (TPort& p : n->Ports)
          if (!start && p.Label == -h) start = &p;
      ASSERT_NE(start, nullptr) << row.Name << ": region " << h;
      int signs = 0, twists = 0;
      TPort* p = start;
      do {
        signs += p->Owner->Sign;
        p = TurnPort(p->Link, -1);
      } while (p != start);
      for (const auto& e : Of(t, h)) twists += e.second;
      EXPECT_EQ(twists, signs) << row.Name << ": region " << h;
    }
    const Entries outer = Of(t, 0);
    SortHoleTable(t, nHoles);
    EXPECT_EQ(AsymmetryOf(t, nHoles), "") << row.Name << " after sorting";
    EXPECT_EQ(Of(t, 0).size(), outer.size()) << row.Name << ": record 0 stays the outer region";
    for (int h = 1; h < nHoles; ++h) EXPECT_GE(t[h].NNeighbors, t[h + 1].NNeighbors) << row.Name;
    for (int h = 0; h <= nHoles; ++h) {
      const Entries e = Of(t, h);
      for (size_t i = 0; i + 1 < e.size(); ++i) EXPECT_NE(e[i].first, e[i + 1].first) << row.Name << ": unmerged run";
      if (e.size() > 1) {
        EXPECT_NE(e.front().first, e.back().first) << row.Name << ": run across the cycle's start";
      }
    }

    // The whole conversion gives the same table.
    THoleTable whole;
    int32_t wholeHoles = 0;
    DTCodeToHoles(row.DTCode, whole, wholeHoles, true);
    ASSERT_EQ(wholeHoles, nHoles) << row.Name;
    for (int h = 0; h <= nHoles; ++h) EXPECT_EQ(Of(whole, h), Of(t, h)) << row.Name << " record " << h;
  }
  EXPECT_TRUE(cutSizes.count(4)) << "no disk of four crossings in the table";
  EXPECT_TRUE(cutSizes.count(6)) << "no disk of six crossings in the table";
}

TEST(DTHoles, ARegionFacingOneRegionAllRoundKeepsOneEntryWithTheSummedTwist) {
  // The curl of one crossing: the outer region meets itself across the
  // crossing on both sides, one run that also wraps round the cycle's start.
  THoleTable t;
  int32_t nHoles = -1;
  DTCodeToHoles("[2]", t, nHoles, true);
  ASSERT_EQ(nHoles, 0);
  EXPECT_EQ(Of(t, 0), (Entries{{0, -2}}));
}

TEST(DTHoles, MoreThanTwentyRegionsIsABoundsError) {
  THoleTable t;
  int32_t nHoles = 0;
  // T(2, k) has k regions besides its two disks, the outer one included.
  EXPECT_NO_THROW(DTCodeToHoles(testing::TorusKnotDTCode(19), t, nHoles, true));
  EXPECT_EQ(nHoles, 18);
  EXPECT_THROW(DTCodeToHoles(testing::TorusKnotDTCode(21), t, nHoles, true), BoundsError);
  EXPECT_THROW(DTCodeToHoles("[4;6;2", t, nHoles, true), BoundsError);
}

}  // namespace
}  // namespace plicorama
