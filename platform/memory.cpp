/*
 * Reads the kernel's MemAvailable figure, given in KiB, falling back to physical pages times page
 * size, and to UINT64_MAX when sysconf reports neither as a positive number.
 */
#include "platform/memory.h"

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
  while (meminfo >> key >> kib >> unit)
    if (key == "MemAvailable:") return kib * 1024;
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  return pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : UINT64_MAX;
}

}  // namespace plicorama
