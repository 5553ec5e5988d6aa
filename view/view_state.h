// The view's program-wide state: the scene flags, the roller coaster's flag
// and time base, and the export state that the view set-up reads.
#pragma once

#include <cstdint>

#include "layout/vector_math.h"
#include "platform/checked_array.h"
#include "platform/message_pump.h"

namespace plicorama {

// Recompile the scene display list at the next redraw.
extern bool RebuildList;
// Code is changing several controls: InvalidateScene does not redraw.
extern bool SuppressRebuild;

// The knot roller coaster.
struct TRaceState {
  bool Active = false;    // the ride is on: the view uses the rider's camera
  double MinSpeed = 0;    // the set speed, signed: -"Velocity" / 100 units per second
  double Velocity = 0;    // current signed speed; 0 restarts from the set speed
  double Accel = 0;       // "Accelerate" / 100: the slope acceleration factor
  double SlopeAccel = 0;  // the slope acceleration of the last step
  int32_t LinkIndex = 0;  // the ridden link line
  int32_t Segment = 0;    // first of the four control points of the current curve segment
  double T = 0;           // curve parameter within the segment, 0..1
  double LookPitch = 0;   // degrees: the rider's head turned up or down by the mouse
  double LookYaw = 0;     // degrees: the rider's head turned sideways by the mouse
};
extern TRaceState Race;
// The rider's position at the previous parameter step.
extern TVector RacePrevPos;

// Frames since the ride's time base was last restarted, and that time base:
// the tick counts of the previous and the current ride frame.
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

}  // namespace plicorama

namespace plicorama {

// Whatever shows the scene: the OpenGL panel, whose Redraw draws one frame at
// once (and does nothing before its first paint).
class TRedrawTarget {
 public:
  virtual ~TRedrawTarget() = default;
  virtual void Redraw() = 0;
};

// A redraw target whose frames can be read back: what an image export draws
// its tiles and samples through.
class TFrameSource : public TRedrawTarget {
 public:
  // The size of the frames Redraw draws, in pixels.
  virtual int32_t FrameWidth() const = 0;
  virtual int32_t FrameHeight() const = 0;
  // The W x H pixels at the lower-left corner of the frame just drawn,
  // 3 bytes per pixel (red, green, blue), rows from the bottom up, packed.
  virtual void ReadFrame(int32_t W, int32_t H, DynArray<uint8_t>& Pixels) = 0;
};

// The one road by which a change reaches the screen: the scene list is
// recompiled at the next frame, a rider restarts from its set speed, and,
// unless SuppressRebuild is set, Panel redraws at once.
void InvalidateScene(TRedrawTarget& Panel);

}  // namespace plicorama
