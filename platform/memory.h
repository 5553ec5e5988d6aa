// What memory the machine can give a new allocation.
#pragma once

#include <cstdint>

namespace plicorama {

// Bytes of memory available for new allocations (the kernel's estimate of
// available memory, or the physical memory when that is unknown).
uint64_t AvailableMemoryBytes();

}  // namespace plicorama
