// The controls the view reads at every frame, handed in so that the view runs
// without the main window: the window fills this record from its widgets
// before each frame; tests fill it directly. Defaults are the window
// definition's.
#pragma once

#include <cstdint>

#include "layout/params.h"
#include "view/color_conversion.h"

namespace plicorama {

struct TViewControls {
  // "Display" tab, "Projection".
  bool cb_iso = false;          // "isometric": parallel projection
  int32_t ud_foc_length = 50;   // "Focal length" 5..1000
  bool rb_y = true;             // "Z up"
  bool rb_z = false;            // "Y up"
  bool rb_x = false;            // "X up"
  // "Misc." tab, "Light"; angles in degrees.
  int32_t ud_lr_light = 10;     // "Left/right" -90..90
  int32_t ud_ud_light = 25;     // "Up/down" -90..90
  bool cb_dir_light = true;     // hidden "Directional light": light at infinity
  bool cb_world_light = false;  // "Fix to world"
  // "Display" tab, "Shading", and the strip under the view.
  TColorValue sh_background = kColorSilver;  // top background colour: the clear colour
  bool cb_showsurfaces = true;  // "surfaces"
  bool cbshline = false;        // "mesh"
  int32_t ud_linewidth = 1;     // mesh line "Width" in pixels, at least 1
  bool cb_moebius_color = true; // "Use orientation"
  // Not a control: Refine presses since the last rebuild; each gives the link
  // tubes 8 more sides.
  int32_t RefineCount = 0;
};

}  // namespace plicorama
