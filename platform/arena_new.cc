// The command's allocator: as the standard one, except that blocks of
// 64 KiB or more (the text of 4.s, its copy for two-digit cubes, the
// stream's piece) come from one region backed by large pages. A run takes
// those blocks once and keeps them to its end; on small pages their first
// touch costs hundreds of page faults, a third of a run on a virtual
// machine, and on large pages one or two. Where the system gives no large
// pages, the region's small pages serve as malloc's would; what does not fit
// in it comes from malloc. Linked into the command only.

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

#include "platform/block_arena.h"
#include "platform/memory.h"

namespace {

constexpr std::size_t kLargeBlock = std::size_t{64} << 10;
// Address space only: pages are taken as blocks touch them.
constexpr std::size_t kRegion = std::size_t{32} << 20;

// Guards the arena's blocks; the region's bounds never change once made.
std::mutex arena_mutex;
bool arena_tried = false;                          // guarded by arena_mutex
std::atomic<cubegen::BlockArena*> arena{nullptr};  // set once, when made

void* Allocate(std::size_t bytes) noexcept {
  if (bytes >= kLargeBlock) {
    const std::lock_guard lock(arena_mutex);
    // Made at the first large block, so that a run without one reserves nothing.
    if (!arena_tried) {
      arena_tried = true;
      if (void* region = cubegen::ReserveLargePageRegion(kRegion)) {
        static cubegen::BlockArena made(region, kRegion);
        arena.store(&made, std::memory_order_release);
      }
    }
    if (cubegen::BlockArena* made = arena.load(std::memory_order_relaxed)) {
      if (void* data = made->Allocate(bytes)) return data;
    }
  }
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void Free(void* data) noexcept {
  cubegen::BlockArena* made = arena.load(std::memory_order_acquire);
  if (made != nullptr && made->Owns(data)) {
    const std::lock_guard lock(arena_mutex);
    made->Free(data);
    return;
  }
  std::free(data);
}

}  // namespace

void* operator new(std::size_t bytes) {
  for (;;) {
    if (void* data = Allocate(bytes)) return data;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void* operator new[](std::size_t bytes) { return ::operator new(bytes); }

void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(bytes);
  } catch (...) {
    return nullptr;
  }
}

void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return ::operator new(bytes, std::nothrow);
}

void operator delete(void* data) noexcept { Free(data); }
void operator delete[](void* data) noexcept { Free(data); }
void operator delete(void* data, std::size_t) noexcept { Free(data); }
void operator delete[](void* data, std::size_t) noexcept { Free(data); }
void operator delete(void* data, const std::nothrow_t&) noexcept { Free(data); }
void operator delete[](void* data, const std::nothrow_t&) noexcept { Free(data); }
