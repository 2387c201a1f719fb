// The command's operator new: the standard one, except that blocks of
// 64 KiB or more (the text of 4.s, its copy for two-digit cubes, the
// stream's piece) come from one region backed by large pages. A run takes
// those blocks once and keeps them to its end (some 1.6 MB for a 4.s of
// 10,000 lines), so the region hands them out one after the other and never
// takes one back. On small pages their first touch costs hundreds of page
// faults, a third of a run on a virtual machine; on large pages one or two.
// Where the system reserves no region (Windows), and for what does not fit
// in it, malloc serves.
//
// The other forms of new and delete (arrays, nothrow) call these
// unless replaced themselves.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/memory.h"

namespace {

constexpr std::size_t kLargeBlock = std::size_t{64} << 10;
// Address space only: pages are taken as blocks touch them.
constexpr std::size_t kRegion = std::size_t{32} << 20;
// Every block starts on a cache line, which serves any type.
constexpr std::size_t kAlignment = 64;

// The region, reserved at the first large block so that a run without one
// reserves nothing, and how much of it blocks took.
struct Region {
  char* start = static_cast<char*>(cubegen::ReserveLargePageRegion(kRegion));
  std::atomic<std::size_t> used{0};

  bool Owns(const void* block) const {
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    const auto from = reinterpret_cast<std::uintptr_t>(start);
    return start != nullptr && at >= from && at < from + kRegion;
  }

  void* Take(std::size_t bytes) {
    if (start == nullptr) return nullptr;
    const std::size_t rounded = (bytes + kAlignment - 1) & ~(kAlignment - 1);
    const std::size_t at = used.fetch_add(rounded);
    return at + rounded <= kRegion ? start + at : nullptr;
  }
};

Region& LargeBlocks() {
  static Region region;
  return region;
}

std::atomic<bool> region_made{false};

}  // namespace

void* operator new(std::size_t bytes) {
  if (bytes >= kLargeBlock) {
    if (void* data = LargeBlocks().Take(bytes)) {
      region_made.store(true, std::memory_order_release);
      return data;
    }
  }
  for (;;) {
    if (void* data = std::malloc(bytes == 0 ? 1 : bytes)) return data;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void operator delete(void* data) noexcept {
  // A block of the region keeps its room: the run is about to end with it.
  if (region_made.load(std::memory_order_acquire) && LargeBlocks().Owns(data)) return;
  std::free(data);
}

// Sized delete, which the compiler calls when it knows the size, frees the
// same way.
void operator delete(void* data, std::size_t) noexcept { ::operator delete(data); }
