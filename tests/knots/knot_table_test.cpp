/*
 * Checks the built-in table of 249 knots, both by comparing telling rows with written-out values
 * and by testing rules that each row must keep in its name, DT code and braid word. The fixture
 * empties the list and fills the table again before each test, because these are globals that
 * outlive a test and the last test adds rows of its own. Rows of KnotTable count from 1, while the
 * items of the list count from 0.
 */
#include "knots/knot_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "knots/knot_text.h"

namespace plicorama {
namespace {

class KnotTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KnotTableList = TKnotTableList{};
    FillKnotTable();
  }
};

// Cuts off the first and last character and reads the signed numbers between the semicolons. A
// missing bracket is reported but does not stop the reading, and an item that does not start with
// a number makes stoi throw.
std::vector<int> DTEntries(const std::string& code) {
  std::vector<int> out;
  EXPECT_EQ(code.front(), '[') << code;
  EXPECT_EQ(code.back(), ']') << code;
  std::stringstream ss(code.substr(1, code.size() - 2));
  std::string item;
  while (std::getline(ss, item, ';')) out.push_back(std::stoi(item));
  return out;
}

TEST_F(KnotTableTest, FillsTheListOnceWithTheSecondItemSelected) {
  EXPECT_EQ(KnotCount, 249);
  ASSERT_EQ(KnotTableList.Items.size(), 249u);
  EXPECT_EQ(KnotTableList.Items.front(), "3_1, genus 1 (AAA)");
  EXPECT_EQ(KnotTableList.Items.back(), "10_165, genus 2 (AABacBaBCCB)");
  EXPECT_EQ(KnotTableList.ItemIndex, 1);
  // ItemIndex 1 is the second item, so the row is 1 + 1 = 2, the knot 4_1.
  EXPECT_EQ(KnotTable[KnotTableList.ItemIndex + 1].Braid, "AbAb");
}

TEST_F(KnotTableTest, TellingRowsHoldTheirValues) {
  const struct {
    int row;
    const char *name, *alt, *braid, *dt;
    int crossings, genus;
  } rows[] = {
      {1, "3_1", "3a_1", "AAA", "[4;6;2]", 3, 1},
      {2, "4_1", "4a_1", "AbAb", "[4;6;8;2]", 4, 1},
      {3, "5_1", "5a_2", "AAAAA", "[6;8;10;2;4]", 5, 2},
      {4, "5_2", "5a_1", "AAABaB", "[4;8;10;2;6]", 5, 1},
      {5, "6_1", "6a_3", "AABacBc", "[4;8;12;10;2;6]", 6, 1},
      {6, "6_2", "6a_2", "AAAbAb", "[4;8;10;12;2;6]", 6, 2},
      {7, "6_3", "6a_1", "AAbAbb", "[4;8;10;2;12;6]", 6, 2},
      {8, "7_1", "7a_7", "AAAAAAA", "[8;10;12;14;2;4;6]", 7, 3},
      {15, "8_1", "8a_11", "AABaBCbdCd", "[4;10;16;14;12;2;8;6]", 8, 1},
      {33, "8_19", "8n_3", "AAABAAAB", "[4;8;-12;2;-14;-16;-6;-10]", 8, 3},
      {34, "8_20", "8n_1", "AAAbaaab", "[4;8;-12;2;-14;-6;-16;-10]", 8, 2},
      {35, "8_21", "8n_2", "AAABaaBB", "[4;8;-12;2;14;-6;16;10]", 8, 2},
      {36, "9_1", "9a_41", "AAAAAAAAA", "[10;12;14;16;18;2;4;6;8]", 9, 4},
      {70, "9_35", "9a_40", "AABaBBCbbDcBDC", "[8;12;16;14;18;4;2;6;10]", 9, 1},
      {77, "9_42", "9n_4", "AAAbaaCbC", "[4;8;10;-14;2;-16;-18;-6;-12]", 9, 2},
      {85, "10_1", "10a_75", "AABaBCbCDceDe", "[4;12;20;18;16;14;2;10;8;6]", 10, 1},
      {86, "10_2", "10a_59", "AAAAAAAbAb", "[4;12;14;16;18;20;2;6;8;10]", 10, 4},
      {208, "10_124", "10n_21", "AAAAABAAAB", "[4;8;-14;2;-16;-18;-20;-6;-10;-12]", 10, 4},
      {249, "10_165", "10n_37", "AABacBaBCCB", "[6;8;14;18;16;4;-20;10;2;-12]", 10, 2},
  };
  for (const auto& r : rows) {
    const TKnotEntry& k = KnotTable[r.row];
    EXPECT_EQ(k.Name, r.name) << "row " << r.row;
    EXPECT_EQ(k.AltName, r.alt) << "row " << r.row;
    EXPECT_EQ(k.Braid, r.braid) << "row " << r.row;
    EXPECT_EQ(k.DTCode, r.dt) << "row " << r.row;
    EXPECT_EQ(k.Crossings, r.crossings) << "row " << r.row;
    EXPECT_EQ(k.Genus, r.genus) << "row " << r.row;
    // Index runs one ahead of the row: 3_1 in row 1 holds 2.
    EXPECT_EQ(k.Index, r.row + 1) << "row " << r.row;
    EXPECT_EQ(k.AltIndex, 0) << "row " << r.row;
  }
}

TEST_F(KnotTableTest, RowsFollowTheClassicalOrderAndCounts) {
  std::map<int, int> perCrossings, perGenus, perTopGenerator;
  std::set<std::string> topE;
  int nonAlternating = 0;
  for (int row = 1; row <= KnotCount; ++row) {
    const TKnotEntry& k = KnotTable[row];
    const int c = k.Crossings;
    ++perCrossings[c];
    // The running count gives the number after the underscore: rows 1 to 14 hold the knots of up
    // to 7 crossings, so row 15 is the first with 8 and must be 8_1.
    EXPECT_EQ(k.Name, std::to_string(c) + "_" + std::to_string(perCrossings[c])) << "row " << row;
    ++perGenus[k.Genus];

    const std::vector<int> dt = DTEntries(k.DTCode);
    ASSERT_EQ(static_cast<int>(dt.size()), c) << k.Name;
    std::vector<int> magnitudes;
    bool negative = false;
    for (int e : dt) {
      magnitudes.push_back(std::abs(e));
      negative |= e < 0;
    }
    std::sort(magnitudes.begin(), magnitudes.end());
    // Sorted, the magnitudes must be 2, 4 and so on up to 2c, so a duplicate or a gap fails.
    for (int i = 0; i < c; ++i) EXPECT_EQ(magnitudes[i], 2 * (i + 1)) << k.Name;
    const bool n = k.AltName.find('n') != std::string::npos;
    EXPECT_EQ(negative, n) << k.Name << ": negative DT entries exactly in the non-alternating rows";
    nonAlternating += n;

    char top = 'A';
    for (char ch : k.Braid) {
      ASSERT_TRUE((ch >= 'A' && ch <= 'E') || (ch >= 'a' && ch <= 'e')) << k.Name;
      // Both cases of a letter count as the same generator here, so the highest one is sought in
      // upper case.
      top = std::max(top, static_cast<char>(std::toupper(ch)));
    }
    EXPECT_GE(k.Braid.size(), 3u) << k.Name;
    EXPECT_LE(k.Braid.size(), 14u) << k.Name;
    ++perTopGenerator[top];
    if (top == 'E') topE.insert(k.Name);
  }
  // Each of the three distributions adds up to the 249 rows, so a row that moves from one class to
  // another changes two counts.
  EXPECT_EQ(perCrossings, (std::map<int, int>{{3, 1}, {4, 1}, {5, 2}, {6, 3}, {7, 7}, {8, 21}, {9, 49}, {10, 165}}));
  EXPECT_EQ(perGenus, (std::map<int, int>{{1, 14}, {2, 83}, {3, 125}, {4, 27}}));
  EXPECT_EQ(perTopGenerator, (std::map<int, int>{{'A', 4}, {'B', 58}, {'C', 117}, {'D', 65}, {'E', 5}}));
  EXPECT_EQ(topE, (std::set<std::string>{"10_1", "10_3", "10_13", "10_35", "10_58"}));
  EXPECT_EQ(nonAlternating, 53);
}

TEST_F(KnotTableTest, EveryBraidWordParsesToAtLeastItsCrossingsOnAtMostSixStrands) {
  for (int row = 1; row <= KnotCount; ++row) {
    const TKnotEntry& k = KnotTable[row];
    IntegerArray gens, mults;
    BooleanArray flip, bracket;
    int32_t nCross = 0, nStrands = 0;
    ParseKnotText(k.Braid, TFlipLetters{}, gens, mults, flip, bracket, nCross, nStrands);
    // A braid may have more crossings than its knot needs but never fewer: 5_2 takes the six
    // letters AAABaB for 5 crossings. The letters A to E reach at most six strands.
    EXPECT_GE(nCross, k.Crossings) << k.Name;
    EXPECT_LE(nStrands, 6) << k.Name;
  }
}

TEST_F(KnotTableTest, A301stRowRaisesTheBoundsError) {
  while (KnotCount < 300) AddKnot("x", 0, "x", "[]", 0, 0, "A");
  // Row 300 is the last that fits. The count has already gone up when the error comes, so it reads
  // 301 afterwards.
  EXPECT_THROW(AddKnot("x", 0, "x", "[]", 0, 0, "A"), BoundsError);
  EXPECT_EQ(KnotCount, 301);
}

}  // namespace
}  // namespace plicorama
