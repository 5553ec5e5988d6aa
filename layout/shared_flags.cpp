/*
 * Defines the smoothing flags, all false at program start.
 */
#include "layout/shared_flags.h"

namespace plicorama {

bool SmoothedMode = false;
bool BuildForSmoothing = false;
bool SmoothLoopRunning = false;

}  // namespace plicorama
