// The ride loop of the "START"/"STOP" button: it runs inside the button's
// handler, drawing rider frames and letting pending events through, until
// Race.Active is cleared ("STOP", F1, closing the main window).
#pragma once

#include "view/view_state.h"

namespace plicorama {

// What the ride loop needs from the main window.
class TRaceHost : public TMessagePump {
 public:
  // RebuildSurface: the settings are read again (the ride's texture and link
  // tubes, rim normals: the window fills RaceActive from Race.Active), the
  // surface rebuilt and the scene redrawn.
  virtual void RebuildSurface() = 0;
  // One frame of the panel at once.
  virtual void Redraw() = 0;
  // The dynamic smoothing: whether a run is under way, and stopping it.
  virtual bool SmoothLoopRunning() const = 0;
  virtual void StopSmoothLoop() = 0;
  // The "START"/"STOP" button: caption "STOP" and shown pressed while
  // Running, caption "START" and released otherwise.
  virtual void ShowRaceButton(bool Running) = 0;
};

// but_start_raceClick. During a ride: clears Race.Active and returns (the
// running loop ends at its next test). Otherwise starts the ride: the
// smoothing stops, the button shows "STOP", the time base starts now, the
// surface is rebuilt for riding, the speeds are zeroed, and while
// Race.Active the panel is redrawn (or, while a smoothing run is under way,
// the surface rebuilt) and pending events handled. At the end Race.Active is
// cleared, the button shows "START" and, unless the application is ending,
// the surface is rebuilt for the view outside a ride. An error ends the ride
// the same way (a rebuild that fails again is not reported twice) and is
// then thrown on.
void StartStopRace(TRaceHost& Host);

}  // namespace plicorama
