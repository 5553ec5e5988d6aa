/*
 * Swallows debug text and tells callers that formatting it is pointless.
 */
#include "knots/debug_trace.h"

namespace plicorama {

void DebugTrace(std::string_view) {}

bool DebugTraceKeepsText() { return false; }

}  // namespace plicorama
