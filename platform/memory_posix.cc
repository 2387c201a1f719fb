#include <sys/mman.h>

#include <cstdint>

#include "platform/memory.h"

namespace cubegen {

namespace {
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
}

void AdviseLargePages(const void* data, std::size_t bytes) {
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t to = (begin + bytes) & ~(kLargePage - 1);
  if (from < to) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace cubegen
