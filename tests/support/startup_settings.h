// The settings a knot gets from the start-up preset ("Disks 1" with the
// sliders at their defaults), for tests and benchmarks that build surfaces
// the way the program first shows them.
#pragma once

#include <cstdint>
#include <string>

#include "knots/knot_text.h"
#include "layout/params.h"

namespace plicorama::testing {

// The layout radio buttons, by the value of TParams.Layout they give.
enum TLayoutChoice : uint8_t { kStacked = 0, kFlat = 1, kReducedFlat = 2, kSplit = 4 };

// The controls after a knot choice for a braid of NCross crossings, with the
// "Resolution" up-down at Resolution (the sliders give 2), in the given
// layout ("Split, at:" keeps its 2). The flat layouts get disks of 60 and
// distance 50; the split one the stacked diameter and distance D - 10.
inline TParamsControls StartupControls(int NCross, int Resolution = 2, TLayoutChoice Layout = kStacked) {
  TParamsControls c;
  c.rb_stacked = Layout == kStacked;
  c.rb_flat = Layout == kFlat;
  c.rb_flat2 = Layout == kReducedFlat;
  c.rb_split = Layout == kSplit;
  c.ud_subdiv = Resolution;
  const bool flat = Layout == kFlat || Layout == kReducedFlat;
  c.ud_diameter = !flat && NCross >= 6 ? NCross * 10 : 60;
  c.ud_height = 2;
  c.ud_diax = 20;
  c.ud_diay = 2;
  c.ud_distance = Layout == kStacked ? c.ud_diameter + 23 : c.ud_diameter - 10;
  c.ud_shift = 0;
  c.ud_taper = 0;
  c.cbsmooth = true;
  return c;
}

// "Reduced flat" at the sizes of its presets: "Disks" (band width 20,
// distance 50), or with T-joints "Ribbons" (band width 30, distance 40).
inline TParamsControls ReducedFlatControls(int Resolution, bool TJoints) {
  TParamsControls c = StartupControls(0, Resolution, kReducedFlat);
  c.cb_tjoint = TJoints;
  if (TJoints) {
    c.ud_diax = 30;
    c.ud_distance = 40;
  }
  return c;
}

inline int CrossingsOf(const std::string& Text, const TFlipLetters& Flip = {}) {
  IntegerArray gens, mults;
  BooleanArray flip, bracket;
  int32_t nCross = 0, nStrands = 0;
  ParseKnotText(Text, Flip, gens, mults, flip, bracket, nCross, nStrands);
  return nCross;
}

inline TParams StartupSettings(const std::string& Text, int Resolution = 2, TLayoutChoice Layout = kStacked) {
  return ParamsFromControls(StartupControls(CrossingsOf(Text), Resolution, Layout), {});
}

}  // namespace plicorama::testing
