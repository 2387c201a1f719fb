#pragma once
// A program's own allocator, behind its operator new and delete
// (replaced_new.cc). A program that links replaced_new.cc links exactly one
// file that defines these two: large_block_new.cc for the window,
// arena_new.cc for the command.

#include <cstddef>

namespace cubegen {

/// A block of `bytes` (of one byte when `bytes` is 0), or nullptr when no
/// memory is left.
void* AllocateBlock(std::size_t bytes) noexcept;

/// Gives back a block that AllocateBlock returned; nullptr is ignored.
void FreeBlock(void* block) noexcept;

}  // namespace cubegen
