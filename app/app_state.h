// The program's state that belongs to its main window: the current surface
// and settings, the knot-table row shown, and the flags the windows share.
#pragma once

#include <cstdint>

#include "layout/params.h"
#include "layout/surface.h"

namespace plicorama {

// The surface on screen, rebuilt in place on every change.
extern TSeiffert CurSurface;
// The build and render settings, read from the controls before every rebuild
// and every recompilation of the scene.
extern TParams CurSettings;
// The knot-table row of the current knot (1..KnotCount), 0 for none.
extern int32_t SelectedKnot;
// Refine presses since the last rebuild.
extern int32_t RefineCount;
// Set while the split layout writes the rotations it found into their
// controls, so that their change handlers do not rebuild.
extern bool SkipRotationRebuild;
// The main window was closed: the program ends once the running loops return.
extern bool ApplicationTerminating;

}  // namespace plicorama
