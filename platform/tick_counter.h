// Milliseconds since an arbitrary start, wrapping at 2^32 like a tick counter.
#pragma once

#include <cstdint>

namespace plicorama {

uint32_t GetTickCount();

}  // namespace plicorama
