// The settings a knot gets from the start-up preset ("Disks 1" with the
// sliders at their defaults), for tests and benchmarks that build surfaces
// the way the program first shows them.
#pragma once

#include <string>

#include "knots/knot_text.h"
#include "layout/params.h"

namespace plicorama::testing {

// The controls after a knot choice for a braid of NCross crossings, with the
// "Resolution" up-down at Resolution (the sliders give 2).
inline TParamsControls StartupControls(int NCross, int Resolution = 2) {
  TParamsControls c;
  c.ud_subdiv = Resolution;
  c.ud_diameter = NCross >= 6 ? NCross * 10 : 60;
  c.ud_height = 2;
  c.ud_diax = 20;
  c.ud_diay = 2;
  c.ud_distance = c.ud_diameter + 23;
  c.ud_shift = 0;
  c.ud_taper = 0;
  c.cbsmooth = true;
  return c;
}

inline int CrossingsOf(const std::string& Text, const TFlipLetters& Flip = {}) {
  IntegerArray gens, mults;
  BooleanArray flip, bracket;
  int32_t nCross = 0, nStrands = 0;
  ParseKnotText(Text, Flip, gens, mults, flip, bracket, nCross, nStrands);
  return nCross;
}

inline TParams StartupSettings(const std::string& Text, int Resolution = 2) {
  return ParamsFromControls(StartupControls(CrossingsOf(Text), Resolution), {});
}

}  // namespace plicorama::testing
