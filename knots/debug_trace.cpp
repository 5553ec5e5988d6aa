#include "knots/debug_trace.h"

namespace plicorama {

void DebugTrace(std::string_view) {}

}  // namespace plicorama
