// Knot text parsing: a braid word ("AbAb", "A2A2A2", "AA#b") or a twist
// sequence ("3 2", "-2,3") becomes the braid description of a surface.
//
// Outputs (arrays used from index 1, element 0 allocated and meaningless):
//   Gens[j]   signed generator of crossing j; position |g| joins strands |g|, |g|+1
//   Mults[j]  multiplicity (half-twists) of crossing j, never negative
//   FlipMask[p]    False: position p is built as a ring of small disks
//   BracketMask[p] False: that ring is an open chain
// A position at or beyond a mask's length counts as neither flipped nor bracketed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/checked_array.h"

namespace plicorama {

// The "Flip:" controls: the check box and the letters edit.
struct TFlipLetters {
  bool Checked = false;        // cb_wand, unchecked by default
  std::string Letters = "ACEG";  // ed_wands
};

// Chooses the notation by the first non-blank character (a digit or "-" makes
// a twist sequence) and parses Text. Never rejects input: characters outside
// the grammar are skipped. Throws OverflowError for a number beyond 32 bits
// and BoundsError for a twist sequence of more than 999 crossings.
void ParseKnotText(std::string_view Text, const TFlipLetters& Flip, IntegerArray& Gens, IntegerArray& Mults,
                   BooleanArray& FlipMask, BooleanArray& BracketMask, int32_t& NCross, int32_t& NStrands);

// The two notations, with the same outputs.
void ParseBraidWord(std::string_view Text, const TFlipLetters& Flip, IntegerArray& Gens, IntegerArray& Mults,
                    BooleanArray& FlipMask, BooleanArray& BracketMask, int32_t& NCross, int32_t& NStrands);
void ParseTwistSequence(std::string_view Text, IntegerArray& Gens, IntegerArray& Mults, BooleanArray& FlipMask,
                        BooleanArray& BracketMask, int32_t& NCross, int32_t& NStrands);

// Marks the positions named by the flip letters (when the check box is on) as
// flipped, bracketed ones as open chains, and keeps flipped positions apart.
void ApplyFlipLetters(const TFlipLetters& Flip, BooleanArray& FlipMask, BooleanArray& BracketMask);

}  // namespace plicorama
