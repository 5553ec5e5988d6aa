// Program-wide flags that the surface build reads.
#pragma once

namespace plicorama {

// Set when a smoothing run starts and kept after it ends: rebuilds keep the
// relaxed mesh and only recompute normals. Cleared by every new knot.
extern bool SmoothedMode;
// Set while the surface is rebuilt to prepare a smoothing run.
extern bool BuildForSmoothing;
// A smoothing run is under way; clearing it stops the run at its next step.
extern bool SmoothLoopRunning;

}  // namespace plicorama
