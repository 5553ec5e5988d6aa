#include "knots/knot_text.h"

#include <cstdlib>

#include "platform/checked_int.h"

namespace plicorama {

namespace {

constexpr int32_t kTwistArrayLength = 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// c := 10 * c + d, overflow-checked.
int32_t AppendDigit(int32_t c, char digit) { return CheckedAdd(CheckedMul(c, 10), int32_t{digit - '0'}); }

void ResetMasks(int32_t length, BooleanArray& FlipMask, BooleanArray& BracketMask) {
  FlipMask = BooleanArray(length);
  BracketMask = BooleanArray(length);
  for (int32_t i = 0; i < length; ++i) FlipMask[i] = BracketMask[i] = true;
}

// NStrands: one more than the largest generator position over the crossings.
int32_t StrandCount(const IntegerArray& Gens, int32_t NCross) {
  int32_t largest = 0;
  for (int32_t k = 1; k <= NCross; ++k) largest = std::max(largest, std::abs(Gens[k]));
  return largest + 1;
}

}  // namespace

void ParseKnotText(std::string_view Text, const TFlipLetters& Flip, IntegerArray& Gens, IntegerArray& Mults,
                   BooleanArray& FlipMask, BooleanArray& BracketMask, int32_t& NCross, int32_t& NStrands) {
  size_t i = 0;
  while (i < Text.size() && Text[i] == ' ') ++i;
  if (i < Text.size() && (IsDigit(Text[i]) || Text[i] == '-'))
    ParseTwistSequence(Text, Gens, Mults, FlipMask, BracketMask, NCross, NStrands);
  else
    ParseBraidWord(Text, Flip, Gens, Mults, FlipMask, BracketMask, NCross, NStrands);
}

void ParseBraidWord(std::string_view Text, const TFlipLetters& Flip, IntegerArray& Gens, IntegerArray& Mults,
                    BooleanArray& FlipMask, BooleanArray& BracketMask, int32_t& NCross, int32_t& NStrands) {
  const int32_t length = CheckedAdd(CheckedCast<int32_t>(Text.size()), 1);
  Gens = IntegerArray(length);
  Mults = IntegerArray(length);
  ResetMasks(length, FlipMask, BracketMask);

  int32_t j = 1;
  int32_t pending = 1;
  bool digitSeen = false;
  for (const char ch : Text) {
    if (IsDigit(ch)) {
      pending = digitSeen ? AppendDigit(pending, ch) : ch - '0';
      digitSeen = true;
    } else if (IsUpper(ch) || IsLower(ch)) {
      const int32_t g = IsUpper(ch) ? ch - 'A' + 1 : -(ch - 'a' + 1);
      Mults[j - 1] = pending;  // for the first letter this lands in unused element 0
      Gens[j] = g;
      Mults[j] = 1;
      pending = 1;
      digitSeen = false;
      ++j;
    } else if (ch == '#') {
      // Flips the position of the most recent crossing; before the first
      // letter Gens[0] is 0 and nothing is flipped. A position beyond the
      // mask is skipped, as the flip letters skip it.
      const int32_t p = std::abs(Gens[j - 1]);
      if (p >= 1 && p < FlipMask.Length()) FlipMask[p] = false;
    }
  }
  if (j > 1) Mults[j - 1] = pending;

  NCross = j - 1;
  NStrands = StrandCount(Gens, NCross);
  ApplyFlipLetters(Flip, FlipMask, BracketMask);
}

void ApplyFlipLetters(const TFlipLetters& Flip, BooleanArray& FlipMask, BooleanArray& BracketMask) {
  if (Flip.Checked) {
    int32_t depth = 0;
    for (const char ch : Flip.Letters) {
      if (IsUpper(ch) || IsLower(ch)) {
        const int32_t p = IsUpper(ch) ? ch - 'A' + 1 : ch - 'a' + 1;
        if (p < FlipMask.Length()) {
          FlipMask[p] = false;
          if (depth > 0 && p < BracketMask.Length()) BracketMask[p] = false;
        }
      } else if (ch == '[') {
        depth = CheckedAdd(depth, 1);
      } else if (ch == ']') {
        depth = CheckedSub(depth, 1);
      }
    }
  }
  // Of a run of adjacent flipped positions keep the 1st, 3rd, 5th ...
  for (int32_t i = 2; i < FlipMask.Length(); ++i)
    if (!FlipMask[i] && !FlipMask[i - 1]) FlipMask[i] = true;
}

void ParseTwistSequence(std::string_view Text, IntegerArray& Gens, IntegerArray& Mults, BooleanArray& FlipMask,
                        BooleanArray& BracketMask, int32_t& NCross, int32_t& NStrands) {
  Gens = IntegerArray(kTwistArrayLength);
  Mults = IntegerArray(kTwistArrayLength);
  ResetMasks(kTwistArrayLength, FlipMask, BracketMask);
  FlipMask[2] = false;  // position 2 of a twist sequence is always an open ring
  BracketMask[2] = false;

  int32_t j = 1;
  int32_t sign = 1;
  int32_t value = 0;
  bool digitSeen = false;
  bool oddEntry = true;

  const auto closeEntry = [&] {
    const int32_t g = oddEntry ? sign : -2 * sign;
    for (int32_t k = 0; k < value; ++k) {
      Gens[j] = g;
      Mults[j] = 1;
      ++j;
    }
    sign = 1;
    digitSeen = false;
    oddEntry = !oddEntry;
  };

  for (const char ch : Text) {
    if (IsDigit(ch)) {
      value = digitSeen ? AppendDigit(value, ch) : ch - '0';
      digitSeen = true;
    } else if ((ch == ',' || ch == ' ') && digitSeen) {
      closeEntry();
    } else if (ch == '-') {
      sign = -1;
    }
  }
  if (digitSeen) closeEntry();  // the last number ends with the text

  if (oddEntry) {  // an even number of entries: close the braid
    Gens[j] = 1;
    Mults[j] = 0;
    ++j;
  }

  NCross = j - 1;
  NStrands = StrandCount(Gens, NCross);
}

}  // namespace plicorama
