// What memory the machine can give a new allocation.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plicorama {

// Bytes of memory available for new allocations (the kernel's estimate of
// available memory, or the physical memory when that is unknown).
uint64_t AvailableMemoryBytes();

// The size of the large pages that AllocateLargeArray asks for.
inline constexpr size_t kLargePageBytes = size_t{2} << 20;

// At least Bytes, a whole number of large pages aligned to a large page,
// with the kernel asked to back them with large pages where it can; nullptr
// when the allocation fails. Free with std::free. A large array read at
// random then misses the address-translation caches far less often.
void* AllocateLargeArray(size_t Bytes);

}  // namespace plicorama
