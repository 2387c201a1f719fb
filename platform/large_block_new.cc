// The window program's allocator: as the standard one, except that a block
// of 2 MiB or more is asked to be backed by large pages before anything
// touches it. The memo's editor takes a script into blocks of its own (the
// text and its line index); on small pages, a script of some 50 MB costs
// tens of thousands of page faults, most of the time of a Go, and on large
// pages a few dozen. Only a hint: where the system refuses it, small pages
// serve as before. Linked into the window program only.

#include <cstdlib>

#include "platform/memory.h"
#include "platform/program_allocator.h"

namespace cubegen {

namespace {
constexpr std::size_t kLargeBlock = std::size_t{2} << 20;
}  // namespace

void* AllocateBlock(std::size_t bytes) noexcept {
  void* data = std::malloc(bytes == 0 ? 1 : bytes);
  // A block this large is mostly mapped afresh by malloc, so the hint comes
  // before any of it is touched; one taken from the heap instead gets it for
  // the pages not yet touched, which is all a hint can do.
  if (data != nullptr && bytes >= kLargeBlock) AdviseLargePages(data, bytes);
  return data;
}

void FreeBlock(void* block) noexcept { std::free(block); }

}  // namespace cubegen
