// The view's program-wide state: the scene flags, the roller coaster's flag
// and time base, and the export state that the view set-up reads.
#pragma once

#include <cstdint>

namespace plicorama {

// Recompile the scene display list at the next redraw.
extern bool RebuildList;
// Code is changing several controls: InvalidateScene does not redraw.
extern bool SuppressRebuild;

// The knot roller coaster as far as the view reads it.
struct TRaceState {
  bool Active = false;  // the ride is on
  double Velocity = 0;  // current signed speed; 0 restarts from the set speed
  double LookPitch = 0; // degrees: the rider's head turned up or down by the mouse
  double LookYaw = 0;   // degrees: turned sideways
};
extern TRaceState Race;

// Frames since the ride's time base was last restarted, and that time base
// (milliseconds of GetTickCount).
extern int32_t FrameCounter;
extern uint32_t RaceTickBase;
extern uint32_t RaceTickNow;

// Image export: ImageScale is S during an export and 0 outside one; the tile
// being drawn (column 1 the left, row 1 the bottom strip); the samples per
// pixel side and the offset of the sample being drawn, in output pixels.
extern int32_t ImageScale;
extern int32_t TileColumn;
extern int32_t TileRow;
extern int32_t SampleCount;
extern double JitterX;
extern double JitterY;
// An image export is running (from its button press to its end), and the
// request to cancel it.
extern bool ExportBusy;
extern bool ExportCancel;

}  // namespace plicorama

namespace plicorama {

// Whatever shows the scene: the OpenGL panel, whose Redraw draws one frame at
// once (and does nothing before its first paint).
class TRedrawTarget {
 public:
  virtual ~TRedrawTarget() = default;
  virtual void Redraw() = 0;
};

// The one road by which a change reaches the screen: the scene list is
// recompiled at the next frame, a rider restarts from its set speed, and,
// unless SuppressRebuild is set, Panel redraws at once.
void InvalidateScene(TRedrawTarget& Panel);

}  // namespace plicorama
