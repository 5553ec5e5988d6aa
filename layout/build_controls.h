// What the surface build reads from the program each time it runs, handed in
// so the build runs without the window. The main window fills it from its
// widgets and state; tests fill it directly.
#pragma once

#include <cstdint>

#include "knots/knot_text.h"

namespace plicorama {

struct TDTHoleTable;
// The advanced window's "Texture" group and the size of the surface
// picture's texture, as the texture coordinates read them.
struct TTextureControls {
  int32_t ud_twid = 5;             // "Width" 0..100: the band's width in hundredths of a unit
  int32_t ud_toff = 3;             // "Offset" -100..100: the band's distance from the knot in hundredths
  int32_t ud_tstretch = 10;        // "Stretch" 0..1000: in tenths of the picture's own aspect
  bool cb_texhidecracks = false;   // "Hide cracks"
  int32_t TexWidth = 0;            // the surface texture's size; 0 before a picture is loaded
  int32_t TexHeight = 0;
};

struct TBuildControls {
  TFlipLetters Flip;        // "Flip:" check box and letters
  bool RaceActive = false;  // the roller coaster runs: rim normals at sharp edges
  // "Flat DT": the knot-table row shown (0 none, a typed or button knot);
  // its DT code gives the holes of the grid picture.
  int32_t SelectedKnot = 0;
  // "Flat DT": a hole table owned by the caller, used in place of the
  // shown row's DT code when given.
  const TDTHoleTable* DTHoles = nullptr;
  bool cb_torus = false;    // "Show" of the "Torus" group: the torus knot instead of the text's surface
  TTextureControls Texture; // read when the settings map a texture
};

// The split layout's turn of its two columns: read at every split build, and
// written back by it when the search runs. The caller keeps the record
// between builds (a build without the search turns the disks by the last
// rotations found, or by the defaults).
//
// A window fills it from its hidden controls (cb_autotwist, ud_r1, ud_r2)
// before a build and copies R1 and R2 back into ud_r1 and ud_r2 after it.
// That copy must not start another rebuild: the window writes them while
// SkipRotationRebuild is set. R1 and R2 are kept exactly as found; a disk of
// more than 101 slots can need a turn beyond the up-downs' -100..100.
struct TSplitRotations {
  bool AutoTwist = true;  // search the rotations at every build
  int32_t R1 = 1;         // slots by which the left column is turned
  int32_t R2 = 1;         // slots by which the right column is turned
};

}  // namespace plicorama
