/*
 * Reports how much memory the system can offer and allocates big arrays in whole large pages.
 */
#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include <fstream>
#include <string>

namespace plicorama {

uint64_t AvailableMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  uint64_t kib = 0;
  std::string unit;
  // Entries without a unit break this three-part read, but MemAvailable comes before them.
  while (meminfo >> key >> kib >> unit)
    if (key == "MemAvailable:") return kib * 1024;
  // The fallback counts all physical memory, not just what is free.
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  return pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : UINT64_MAX;
}

void* AllocateLargeArray(size_t Bytes) {
  // Rounded up without adding to Bytes, which could overflow; aligned_alloc wants a multiple of
  // the alignment.
  const size_t pages = Bytes / kLargePageBytes + (Bytes % kLargePageBytes != 0);
  if (pages > SIZE_MAX / kLargePageBytes) return nullptr;
  const size_t bytes = pages * kLargePageBytes;
  void* p = std::aligned_alloc(kLargePageBytes, bytes);
  // Only advice: without large pages the array works as well, more slowly.
  if (p) (void)madvise(p, bytes, MADV_HUGEPAGE);
  return p;
}

}  // namespace plicorama
