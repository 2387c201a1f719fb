#pragma once
// BlockArena: hands out blocks of one region one after the other, for a
// program that takes a few large blocks and keeps most of them to its end.
// A freed block's room comes back when it was the latest block, and the
// whole region once no block is left; any other freed room stays unused.

#include <cstddef>

namespace cubegen {

class BlockArena {
 public:
  /// Every block starts on this boundary (a cache line), which serves any type.
  static constexpr std::size_t kAlignment = 64;

  /// Serves blocks from [region, region + bytes); `region` starts on kAlignment.
  BlockArena(void* region, std::size_t bytes);

  /// A block of `bytes`, or nullptr when the rest of the region is too small.
  void* Allocate(std::size_t bytes);

  /// Whether `block` lies in the region (came from Allocate).
  bool Owns(const void* block) const;

  /// Gives back a block that Allocate returned.
  void Free(void* block);

 private:
  char* region_;
  std::size_t size_;
  std::size_t used_ = 0;    // bytes from the region's start that blocks took
  std::size_t latest_ = 0;  // where the latest block starts, while it lives
  std::size_t live_ = 0;    // blocks not yet given back
};

}  // namespace cubegen
