// Mouse drags in the OpenGL panel, without the panel: the left button turns
// the view about its centre, the right button zooms, the middle button pans
// the centre in the plane of the screen; while the roller coaster runs any
// drag turns the rider's head instead. The handlers say whether the panel
// must redraw; the drag state lives in the globals below.
#pragma once

#include <cstdint>

#include "layout/home_view.h"
#include "view/view_controls.h"

namespace plicorama {

// The keys and mouse buttons held at a mouse event.
struct TShiftState {
  bool Shift = false, Alt = false, Ctrl = false;
  bool Left = false, Right = false, Middle = false;
  bool Empty() const { return !(Shift || Alt || Ctrl || Left || Right || Middle); }
};

// 0 no drag, 1 rotate (left button), 2 zoom (right), 3 pan (middle).
extern uint8_t MouseDragMode;
// Panel position of the previous drag event, in pixels, y downwards.
extern int32_t LastMouseX, LastMouseY;

// A button pressed at (X, Y) of a Width x Height panel: starts a drag by the
// buttons held (the left wins, then the right), then takes a zero step.
// True when the panel must redraw (a drag has started).
bool MouseDown(const TShiftState& Shift, int32_t X, int32_t Y, int32_t Width, int32_t Height, TView& View,
               const TViewControls& Controls);

// One drag step to (X, Y). A move with nothing held or outside the panel ends
// the drag. True when the panel must redraw.
bool MouseMove(const TShiftState& Shift, int32_t X, int32_t Y, int32_t Width, int32_t Height, TView& View,
               const TViewControls& Controls);

// Ends the drag; nothing is redrawn.
void MouseUp();

// Moves View.Center in the plane of the screen by the drag (Dx, Dy), one view
// width per panel width, so that the picture follows the mouse. Reads the
// modelview of the last frame.
void PanView(double Dx, double Dy, int32_t Width, TView& View, const TViewControls& Controls);

}  // namespace plicorama
