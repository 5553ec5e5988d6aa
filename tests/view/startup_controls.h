// The settings controls right after start-up: the "Disks 1" preset applied to
// the default knot "AbAb" (four crossings), with the start-up swatch colours.
#pragma once

#include "tests/support/startup_settings.h"
#include "view/color_conversion.h"

namespace plicorama::testing {

inline TParamsControls StartupControls() {
  TParamsControls c = StartupControls(4);
  c.Swatches = StartupSwatchColors();
  return c;
}

}  // namespace plicorama::testing
