// The command's allocator: as the standard one, except that blocks of
// 64 KiB or more (the text of 4.s, its copy for two-digit cubes, the
// stream's piece) come from one region backed by large pages. A run takes
// those blocks once and keeps them to its end; on small pages their first
// touch costs hundreds of page faults, a third of a run on a virtual
// machine, and on large pages one or two. Where the system gives no large
// pages, the region's small pages serve as malloc's would; where it reserves
// no region (Windows), and for what does not fit in it, malloc serves.
// Linked into the command only.

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/block_arena.h"
#include "platform/memory.h"
#include "platform/program_allocator.h"

namespace cubegen {

namespace {

constexpr std::size_t kLargeBlock = std::size_t{64} << 10;
// Address space only: pages are taken as blocks touch them.
constexpr std::size_t kRegion = std::size_t{32} << 20;

// Guards the arena's blocks; the region's bounds never change once made.
std::mutex arena_mutex;
bool arena_tried = false;                 // guarded by arena_mutex
std::atomic<BlockArena*> arena{nullptr};  // set once, when made

}  // namespace

void* AllocateBlock(std::size_t bytes) noexcept {
  if (bytes >= kLargeBlock) {
    const std::lock_guard lock(arena_mutex);
    // Made at the first large block, so that a run without one reserves nothing.
    if (!arena_tried) {
      arena_tried = true;
      if (void* region = ReserveLargePageRegion(kRegion)) {
        static BlockArena made(region, kRegion);
        arena.store(&made, std::memory_order_release);
      }
    }
    if (BlockArena* made = arena.load(std::memory_order_relaxed)) {
      if (void* data = made->Allocate(bytes)) return data;
    }
  }
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void FreeBlock(void* block) noexcept {
  BlockArena* made = arena.load(std::memory_order_acquire);
  if (made != nullptr && made->Owns(block)) {
    const std::lock_guard lock(arena_mutex);
    made->Free(block);
    return;
  }
  std::free(block);
}

}  // namespace cubegen
