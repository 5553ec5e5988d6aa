// The controls the view reads at every frame, handed in so that the view runs
// without the main window: the window fills this record from its widgets
// before each frame; tests fill it directly. Defaults are the window
// definition's.
#pragma once

#include <cstdint>

#include "layout/params.h"
#include "view/color_conversion.h"

namespace plicorama {

// The roller coaster's controls, read at every ride step. Angles in degrees,
// offsets in hundredths of a world unit.
struct TRaceControls {
  // Main window, "Knot Roller Coaster".
  bool but_pause = false;  // "Pause" is down: the rider stops
  int32_t ud_ilink = 1;    // "Link": the ridden link line, from 1
  // Advanced-options window, "Race control".
  int32_t ud_speed = 10;   // "Velocity" -100..100: set speed in hundredths of a unit per second
  int32_t ud_acc = 30;     // "Accelerate" -100..100: slope acceleration in hundredths
  int32_t ud_roll = 90;    // "Roll" -180..180
  int32_t ud_pitch = 0;    // "Pitch" -180..180
  int32_t ud_yaw = 0;      // "Yaw" -180..180
  int32_t ud_bf = 10;      // "Back/front" -180..180
  int32_t ud_lr = -5;      // "Left/right" -180..180
  int32_t ud_ud = 5;       // "Up/down" -180..180
  // Not a control: a mouse drag is in progress, so the look angles do not decay.
  bool MouseDragging = false;
};

// The duplicate copy of the scene, as the advanced-options window gives it.
struct TDuplicate {
  double RotX = 0, RotY = 0, RotZ = 0;        // turns about x, y and z in degrees
  double TransX = 0, TransY = 0, TransZ = 0;  // move, in world units
  bool DupOn = false;    // "On": the scene is drawn a second time, moved and turned
  bool DupSave = false;  // "Save": new scenes go to the live list; the copy keeps the old one
};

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
  TColorValue sh_background = kColorSilver;   // top background colour: the clear colour
  TColorValue sh_background2 = kColorSilver;  // bottom colour of the background gradient
  TColorValue sh_specular = kColorGray;       // "Reflection": specular colour of the surface
  int32_t ud_shininess = 100;                 // "Roughn." 0..1000, handed to OpenGL as it is
  bool cb_showsurfaces = true;  // "surfaces"
  bool cbshline = false;        // "mesh"
  int32_t ud_linewidth = 1;     // mesh line "Width" in pixels, at least 1
  bool cb_moebius_color = true; // "Use orientation"
  // Advanced-options window, "Texture", "On sky".
  bool cb_useskystand = false;  // "Use standard": the sky outside a ride
  bool cb_useskyrace = true;    // "Use racing": the sky during a ride
  // The roller coaster.
  TRaceControls Ride;
  // Advanced-options window, "Duplicate".
  TDuplicate Duplicate;
  // Not a control: Refine presses since the last rebuild; each gives the link
  // tubes 8 more sides.
  int32_t RefineCount = 0;
};

}  // namespace plicorama
