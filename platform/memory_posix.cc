#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/memory.h"

namespace cubegen {

namespace {
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
}

void AdviseLargePages(void* data, std::size_t bytes) {
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t to = (begin + bytes) & ~(kLargePage - 1);
  if (from < to) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void ReleasePages(void* data, std::size_t bytes) {
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (begin + page - 1) & ~(page - 1);
  const std::uintptr_t to = (begin + bytes) & ~(page - 1);
  if (from < to) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

void* ReserveLargePageRegion(std::size_t bytes) {
  // One large page more than asked, so that a start on a large page is
  // inside; the parts before and after it are given back.
  const std::size_t mapped = bytes + kLargePage;
  void* data = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (data == MAP_FAILED) return nullptr;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (begin + kLargePage - 1) & ~(kLargePage - 1);
  if (from > begin) ::munmap(data, from - begin);
  ::munmap(reinterpret_cast<void*>(from + bytes), begin + mapped - from - bytes);
  auto* region = reinterpret_cast<void*>(from);
  ::madvise(region, bytes, MADV_HUGEPAGE);
  return region;
}

}  // namespace cubegen
