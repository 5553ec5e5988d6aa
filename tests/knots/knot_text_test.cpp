#include "knots/knot_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"

namespace plicorama {
namespace {

struct Parsed {
  std::vector<int> gens, mults;  // crossings 1..NCross
  std::vector<int> flipped, bracketed;  // positions with a False mask entry
  int nCross = 0, nStrands = 0, maskLength = 0;
};

Parsed Parse(const std::string& text, const TFlipLetters& flip = {}) {
  IntegerArray gens, mults;
  BooleanArray flipMask, bracketMask;
  Parsed p;
  ParseKnotText(text, flip, gens, mults, flipMask, bracketMask, p.nCross, p.nStrands);
  for (int j = 1; j <= p.nCross; ++j) {
    p.gens.push_back(gens[j]);
    p.mults.push_back(mults[j]);
  }
  p.maskLength = flipMask.Length();
  EXPECT_EQ(bracketMask.Length(), p.maskLength);
  for (int i = 1; i < p.maskLength; ++i) {
    if (!flipMask[i]) p.flipped.push_back(i);
    if (!bracketMask[i]) p.bracketed.push_back(i);
  }
  return p;
}

TFlipLetters Letters(const std::string& s) { return TFlipLetters{true, s}; }

using V = std::vector<int>;

TEST(ParseKnotText, BraidWords) {
  const struct {
    std::string text;
    V gens, mults;
    int nStrands;
    V flipped;
  } cases[] = {
      {"", {}, {}, 1, {}},
      {"   ", {}, {}, 1, {}},
      {"AAA", {1, 1, 1}, {1, 1, 1}, 2, {}},
      {"AbAb", {1, -2, 1, -2}, {1, 1, 1, 1}, 3, {}},
      {"A2A2A2", {1, 1, 1}, {2, 2, 2}, 2, {}},
      {"Aa3A5", {1, -1, 1}, {1, 3, 5}, 2, {}},
      {"A12", {1}, {12}, 2, {}},
      {"A1,2", {1}, {12}, 2, {}},
      {"A1 2", {1}, {12}, 2, {}},
      {"A0", {1}, {0}, 2, {}},
      {"(3)A", {1}, {1}, 2, {}},  // digits before the first letter do nothing
      {"3A", {1, 1, 1}, {1, 1, 1}, 2, {2}},  // a digit first makes a twist sequence
      {" AAA", {1, 1, 1}, {1, 1, 1}, 2, {}},
      {"A#B", {1, 2}, {1, 1}, 3, {1}},
      {"#AB", {1, 2}, {1, 1}, 3, {}},
      {"ACE#", {1, 3, 5}, {1, 1, 1}, 6, {}},  // position 5 lies beyond the masks of length 5
      {"CC", {3, 3}, {1, 1}, 4, {}},
      {"Zz", {26, -26}, {1, 1}, 27, {}},
      {"A-b!c", {1, -2, -3}, {1, 1, 1}, 4, {}},
  };
  for (const auto& c : cases) {
    const Parsed p = Parse(c.text);
    EXPECT_EQ(p.gens, c.gens) << '"' << c.text << '"';
    EXPECT_EQ(p.mults, c.mults) << '"' << c.text << '"';
    EXPECT_EQ(p.nCross, static_cast<int>(c.gens.size())) << '"' << c.text << '"';
    EXPECT_EQ(p.nStrands, c.nStrands) << '"' << c.text << '"';
    EXPECT_EQ(p.flipped, c.flipped) << '"' << c.text << '"';
    if (c.text != "3A") {
      EXPECT_EQ(p.maskLength, static_cast<int>(c.text.size()) + 1) << '"' << c.text << '"';
    }
  }
}

TEST(ParseKnotText, FlipLetters) {
  const struct {
    std::string word, letters;
    V flipped, bracketed;
  } cases[] = {
      {"AbAb", "AB", {1}, {}},          // adjacent positions: only the first stays
      {"AbAbCc", "ABC", {1, 3}, {}},
      {"AbAb", "[A]", {1}, {1}},
      {"AAA", "ACEG", {1, 3}, {}},      // masks of length 4: E and G are skipped
      {"AbAbCcDd", "a]C[d", {1, 3}, {}},  // "]" takes the depth below 0, so "[d" brackets nothing; 4 is kept apart from 3
      {"A#bAb", "B", {1}, {}},          // "#" flips 1; B is adjacent and dropped
  };
  for (const auto& c : cases) {
    const Parsed p = Parse(c.word, Letters(c.letters));
    EXPECT_EQ(p.flipped, c.flipped) << c.word << " / " << c.letters;
    EXPECT_EQ(p.bracketed, c.bracketed) << c.word << " / " << c.letters;
  }
  // Unchecked, the letters do nothing.
  EXPECT_TRUE(Parse("AbAb", TFlipLetters{false, "A"}).flipped.empty());
}

TEST(ParseKnotText, BracketedButKeptApartPositionStillCountsAsBracketed) {
  // "d" is flipped inside brackets but dropped next to the flipped 3; its
  // bracket mark stays, as the bracket mask is not thinned.
  const Parsed p = Parse("AbAbCcDd", Letters("C[D]"));
  EXPECT_EQ(p.flipped, V({3}));
  EXPECT_EQ(p.bracketed, V({4}));
}

TEST(ParseKnotText, TwistSequences) {
  const struct {
    std::string text;
    V gens, mults;
    int nStrands;
  } cases[] = {
      {"3", {1, 1, 1}, {1, 1, 1}, 2},
      {"3 2", {1, 1, 1, -2, -2, 1}, {1, 1, 1, 1, 1, 0}, 3},
      {"-2,3", {-1, -1, -2, -2, -2, 1}, {1, 1, 1, 1, 1, 0}, 3},
      {"2 -1", {1, 1, 2, 1}, {1, 1, 1, 0}, 3},
      {"10", V(10, 1), V(10, 1), 2},          // ten half-twists, not one
      {"1 0 2", {1, 1, 1}, {1, 1, 1}, 2},     // 0 is an entry without crossings
      {"0", {}, {}, 1},                       // one entry, no crossing, no closing crossing
      {"0 3", {-2, -2, -2, 1}, {1, 1, 1, 0}, 3},
      {"-", {1}, {0}, 2},                     // no entry at all: only the closing crossing
      {"1A", {1}, {1}, 2},                    // a twist sequence; the letter is skipped
      {"  2", {1, 1}, {1, 1}, 2},
  };
  for (const auto& c : cases) {
    const Parsed p = Parse(c.text, Letters("ABCD"));  // flip letters never act on twists
    EXPECT_EQ(p.gens, c.gens) << '"' << c.text << '"';
    EXPECT_EQ(p.mults, c.mults) << '"' << c.text << '"';
    EXPECT_EQ(p.nStrands, c.nStrands) << '"' << c.text << '"';
    EXPECT_EQ(p.maskLength, 1000);
    EXPECT_EQ(p.flipped, V({2})) << "position 2 of a twist sequence is always an open ring";
    EXPECT_EQ(p.bracketed, V({2}));
  }
}

TEST(ParseKnotText, NumbersBeyondThirtyTwoBitsRaiseTheOverflowError) {
  EXPECT_NO_THROW(Parse("A2147483647"));
  EXPECT_THROW(Parse("A2147483648"), OverflowError);
  EXPECT_THROW(Parse("A99999999999"), OverflowError);
  EXPECT_THROW(Parse("99999999999"), OverflowError);
}

TEST(ParseKnotText, TwistSequencesBeyondTheArraysRaiseTheBoundsError) {
  std::string entries;
  for (int i = 0; i < 999; ++i) entries += "1 ";
  EXPECT_EQ(Parse(entries).nCross, 999);  // odd count: no closing crossing
  EXPECT_THROW(Parse(entries + "1"), BoundsError);
  EXPECT_THROW(Parse("2147483647"), BoundsError);  // stops at the array end, not after 2^31 steps
  std::string zeros;
  for (int i = 0; i < 5001; ++i) zeros += "0 ";
  EXPECT_EQ(Parse(zeros).nCross, 0);  // entries without crossings take no room
  EXPECT_EQ(Parse(zeros + "0").nCross, 1) << "an even number of entries gets the closing crossing";
}

}  // namespace
}  // namespace plicorama
