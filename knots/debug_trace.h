// The one sink of the debug texts of the knot input and the grid layouts.
#pragma once

#include <string_view>

namespace plicorama {

// Receives a debug text and discards it: the program keeps no log.
void DebugTrace(std::string_view Text);

// False: the trace keeps nothing, so callers need not format their dumps.
bool DebugTraceKeepsText();

}  // namespace plicorama
