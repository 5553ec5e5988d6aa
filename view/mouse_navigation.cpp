/*
 * Turns mouse events into changes of the view. MouseDown picks a mode, and each MouseMove applies
 * the step from the last position and then stores the new one, so the steps add up to the whole
 * drag. The mode stays in a global until MouseUp or a move that ends the drag.
 */
#include "view/mouse_navigation.h"

#include <cmath>

#include "view/camera.h"
#include "view/race.h"
#include "view/view_state.h"

namespace plicorama {

uint8_t MouseDragMode = 0;
int32_t LastMouseX = 0, LastMouseY = 0;

namespace {
using Ext = long double;
}

bool MouseDown(const TShiftState& Shift, int32_t X, int32_t Y, int32_t Width, int32_t Height, TView& View,
               const TViewControls& Controls) {
  LastMouseX = X;
  LastMouseY = Y;
  MouseDragMode = Shift.Left ? 1 : Shift.Right ? 2 : Shift.Middle ? 3 : 0;
  // The step is zero, but MouseMove's own checks still run, so a press outside the panel ends the
  // drag at once.
  return MouseMove(Shift, X, Y, Width, Height, View, Controls);
}

bool MouseMove(const TShiftState& Shift, int32_t X, int32_t Y, int32_t Width, int32_t Height, TView& View,
               const TViewControls& Controls) {
  if (MouseDragMode == 0) return false;
  // A drag whose button came up outside the panel ends at its next move.
  if (Shift.Empty() || X < 0 || Y < 0 || X > Width || Y > Height) {
    MouseDragMode = 0;
    return false;
  }
  const Ext dx = static_cast<Ext>(X) - LastMouseX, dy = static_cast<Ext>(Y) - LastMouseY;
  if (Race.Active) {
    LookAround(X - LastMouseX, Y - LastMouseY, Width);
  } else if (MouseDragMode == 1) {
    View.Azimuth = static_cast<double>(View.Azimuth - dx);
    View.Elevation = static_cast<double>(View.Elevation - dy);
    if (View.Elevation <= -90)
      View.Elevation = -89.99;
    else if (View.Elevation >= 90)
      View.Elevation = 89.99;
  } else if (MouseDragMode == 2) {
    // In a panel 400 high, dragging up 100 pixels gives 2 * 100 / 400 + 1 = 1.5 times the scale.
    // Down 200 in one step gives 0, which is refused, since the scale must stay positive.
    const Ext s = (2 * (static_cast<Ext>(LastMouseY) - Y) / Height + 1) * View.Scale;
    if (s > 0) View.Scale = static_cast<double>(s);
  } else if (MouseDragMode == 3) {
    PanView(static_cast<double>(dx), static_cast<double>(dy), Width, View, Controls);
  }
  LastMouseX = X;
  LastMouseY = Y;
  return true;
}

void MouseUp() { MouseDragMode = 0; }

void PanView(double Dx, double Dy, int32_t Width, TView& View, const TViewControls& Controls) {
  const FixedArray<double, 0, 15>& m = ModelviewMatrix;
  // The matrix is column-major, so elements 2, 6 and 10 form its third row: the axis pointing from
  // the screen to the viewer, in world coordinates.
  const TVector v{static_cast<float>(m[2]), static_cast<float>(m[6]), static_cast<float>(m[10])};
  TVector up{0, 0, 1};
  // Looking almost straight down the z axis, the screen's own up direction.
  if (std::abs(v.X) < 0.1 && std::abs(v.Y) < 0.1 && std::abs(v.Z - 1) < 0.1)
    up = {static_cast<float>(m[1]), static_cast<float>(m[5]), static_cast<float>(m[9])};
  if (Controls.rb_x)
    up = {-1, 0, 0};
  else if (Controls.rb_z)
    up = {0, -1, 0};
  TVector side, up2;
  // With v = (0, 0, 1) and up = (0, 1, 0), side is (-1, 0, 0) and up2 is (0, -1, 0): a drag to the
  // right moves the centre left, and a drag down moves it up.
  CrossProduct(v, up, side);
  CrossProduct(v, side, up2);
  const Ext f = Ext{View.Scale} / Width;
  View.Center.X = static_cast<float>(View.Center.X + (Dx * Ext{side.X} - Dy * Ext{up2.X}) * f);
  View.Center.Y = static_cast<float>(View.Center.Y + (Dx * Ext{side.Y} - Dy * Ext{up2.Y}) * f);
  View.Center.Z = static_cast<float>(View.Center.Z + (Dx * Ext{side.Z} - Dy * Ext{up2.Z}) * f);
}

}  // namespace plicorama
