#include "view/race_loop.h"

#include <exception>

#include "platform/tick_counter.h"

namespace plicorama {

namespace {
// The view outside a ride again.
void EndRide(TRaceHost& Host) {
  Race.Active = false;
  Host.ShowRaceButton(false);
  if (!Host.Terminating()) Host.RebuildSurface();
}
}  // namespace

void StartStopRace(TRaceHost& Host) {
  if (Race.Active) {
    Race.Active = false;
    return;
  }
  Race.Active = true;
  try {
    Host.StopSmoothLoop();
    Host.ShowRaceButton(true);
    RaceTickBase = GetTickCount();
    Host.RebuildSurface();
    Race.Velocity = 0;
    Race.SlopeAccel = 0;
    while (Race.Active) {
      if (Host.SmoothLoopRunning())
        Host.RebuildSurface();
      else
        Host.Redraw();
      Host.ProcessMessages();
    }
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    try {
      EndRide(Host);
    } catch (...) {
      // The first error says what went wrong; the rebuild most likely failed
      // for the same reason.
    }
    std::rethrow_exception(error);
  }
  EndRide(Host);
}

}  // namespace plicorama
