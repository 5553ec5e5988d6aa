// The settings controls right after start-up: the "Disks 1" preset applied to
// the default knot "AbAb", with the start-up swatch colours.
#pragma once

#include "layout/params.h"
#include "view/color_conversion.h"

namespace plicorama::testing {

inline TParamsControls StartupControls() {
  TParamsControls c;
  c.ud_subdiv = 2;
  c.ud_ccsub = 0;
  c.ud_presmooth = 0;
  c.ud_diameter = 60;
  c.ud_height = 2;
  c.ud_diax = 20;
  c.ud_diay = 2;
  c.ud_distance = 83;
  c.ud_taper = 0;
  c.ud_shift = 0;
  c.cbsmooth = true;
  c.Swatches = StartupSwatchColors();
  return c;
}

}  // namespace plicorama::testing
