// The controls that the surface build reads each time it runs, handed in so
// the build runs without the window. The main window fills it from its
// widgets; tests fill it directly.
#pragma once

#include "knots/knot_text.h"

namespace plicorama {

struct TBuildControls {
  TFlipLetters Flip;  // "Flip:" check box and letters
};

}  // namespace plicorama
