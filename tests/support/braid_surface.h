// A surface with its braid parsed from a knot text, ready for a layout.
#pragma once

#include <string>

#include "knots/knot_text.h"
#include "layout/surface.h"

namespace plicorama::testing {

// Parses Text (flipped positions from FlipLetters when given) into a fresh
// surface marked orientable, as the build pipeline does before a layout.
inline TSeiffert ParsedSurface(const std::string& Text, const std::string& FlipLetters = "") {
  TSeiffert S;
  const TFlipLetters flip{!FlipLetters.empty(), FlipLetters};
  ParseKnotText(Text, flip, S.Gens, S.Mults, S.FlipMask, S.BracketMask, S.NCross, S.NStrands);
  S.Orientable = true;
  return S;
}

}  // namespace plicorama::testing
