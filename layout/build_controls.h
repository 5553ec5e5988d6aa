// What the surface build reads from the program each time it runs, handed in
// so the build runs without the window. The main window fills it from its
// widgets and state; tests fill it directly.
#pragma once

#include "knots/knot_text.h"

namespace plicorama {

struct TBuildControls {
  TFlipLetters Flip;        // "Flip:" check box and letters
  bool RaceActive = false;  // the roller coaster runs: rim normals at sharp edges
};

}  // namespace plicorama
