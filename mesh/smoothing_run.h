// The smoothing run and the "Smooth" button: a long loop inside the button's
// handler that steps the simulation, lets pending events through between
// steps and ends on convergence, at the step limit, or when SmoothLoopRunning
// or SmoothedMode is cleared (by "Smooth" pressed again, "Reset", "Refine",
// "Weak", "Strong", a new knot, starting the roller coaster, or closing the
// main window).
#pragma once

#include <cstdint>
#include <string>

#include "layout/surface.h"
#include "mesh/smoothing_params.h"
#include "platform/message_pump.h"

namespace plicorama {

// The run loop's side of the main window.
class TSmoothingHost : public TMessagePump {
 public:
  // The surface on screen (CurSurface).
  virtual TSeiffert& Surface() = 0;
  // The positions of the "Dynamic smoothing" group's controls.
  virtual TSmoothingControls ReadSmoothingControls() = 0;
  // RebuildSurface: the settings read again, the surface rebuilt (in
  // smoothed mode the relaxed mesh is kept and only its normals recomputed)
  // and the scene redrawn.
  virtual void RebuildSurface() = 0;
  // Under SuppressRebuild: "Resolution" 1 and "Catm. Clark" 0, the coarsest
  // mesh a run starts from (the controls keep these values after the run).
  virtual void SetCoarsestMesh() = 0;
  // A modal warning with the buttons Yes and Cancel; True for Yes.
  virtual bool AskYesCancel(const std::string& Warning) = 0;
  // The "Smooth" toggle button's caption and its pressed state.
  virtual void SetSmoothCaption(const std::string& Caption) = 0;
  virtual void SetSmoothButtonDown(bool Down) = 0;
};

// Meshes of more vertices than this ask before a run starts.
inline constexpr int32_t kSmoothingVertexLimit = 4000;

// The run loop on Host's surface: the parameters read (Iterations and
// ShowIntermediate too), the knot vertices marked, the velocities zeroed,
// then steps while both flags are set, the step limit is not reached and the
// longest step is not below 1e-5 AvgEdge (which clears SmoothLoopRunning).
// Each step is followed by a rebuild when ShowIntermediate is set, and by the
// pending events. Without ShowIntermediate the surface is rebuilt once at the
// end, unless the application is ending. The steps use every hardware
// thread.
void RunSmoothing(TSmoothingHost& Host);

// "Smooth" (but_sestartClick). During a run (the click came through the
// run's event processing) it only clears SmoothLoopRunning. Otherwise it
// starts a run: the coarsest mesh is built for smoothing, a mesh of more than
// kSmoothingVertexLimit vertices asks "Trying to smooth fine mesh. Sure?"
// (Cancel rebuilds and leaves SmoothedMode as it was), SmoothedMode is set
// and RunSmoothing runs; at the end SmoothLoopRunning is clear and the button
// up. AvgEdge is measured again when the run starts from an unrelaxed
// surface, since that surface is a new, coarser mesh. An error clears
// SmoothLoopRunning, releases the button and is thrown on.
void StartStopSmoothing(TSmoothingHost& Host);

}  // namespace plicorama
