#include "platform/block_arena.h"

#include <cassert>

namespace cubegen {

BlockArena::BlockArena(void* region, std::size_t bytes)
    : region_(static_cast<char*>(region)), size_(bytes) {}

void* BlockArena::Allocate(std::size_t bytes) {
  const std::size_t room = size_ - used_;
  if (bytes > room) return nullptr;
  // Even an empty block takes room: every live block has an address of its own.
  const std::size_t taken = bytes == 0 ? kAlignment : (bytes + kAlignment - 1) & ~(kAlignment - 1);
  latest_ = used_;
  used_ += taken < room ? taken : room;
  ++live_;
  return region_ + latest_;
}

bool BlockArena::Owns(const void* block) const {
  const char* at = static_cast<const char*>(block);
  return at >= region_ && at < region_ + size_;
}

void BlockArena::Free(void* block) {
  assert(Owns(block) && live_ > 0);
  if (--live_ == 0) {
    used_ = 0;
  } else if (static_cast<char*>(block) == region_ + latest_) {
    // The room before the latest block belongs to blocks that may still
    // live, so only this one's comes back, once.
    used_ = latest_;
  }
}

}  // namespace cubegen
