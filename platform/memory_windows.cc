#include <windows.h>

#include <cstdint>

#include "platform/memory.h"

namespace cubegen {

// MEM_RESET: the pages' contents are of no more interest, so the system
// writes none of them to the page file and may reuse them first.
void ReleasePages(void* data, std::size_t bytes) {
  SYSTEM_INFO system;
  ::GetSystemInfo(&system);
  const auto page = static_cast<std::uintptr_t>(system.dwPageSize);
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (begin + page - 1) & ~(page - 1);
  const std::uintptr_t to = (begin + bytes) & ~(page - 1);
  if (from < to)
    ::VirtualAlloc(reinterpret_cast<void*>(from), to - from, MEM_RESET, PAGE_READWRITE);
}

}  // namespace cubegen
