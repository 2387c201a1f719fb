// The window program's operator new: the standard one, except that a block
// of 2 MiB or more is asked to be backed by large pages before anything
// touches it. The memo's editor takes a script into blocks of its own (the
// text and its line index), and the script's line list grows into such
// blocks too; on small pages a script of some 50 MB costs tens of thousands
// of page faults, most of the time of a Go, and on large pages a few dozen.
// Only a hint: where the system refuses it, small pages serve as before.
//
// The other forms of new and delete (arrays, nothrow) call these
// unless replaced themselves.

#include <cstdlib>
#include <new>

#include "platform/memory.h"

namespace {
constexpr std::size_t kLargeBlock = std::size_t{2} << 20;
}  // namespace

void* operator new(std::size_t bytes) {
  for (;;) {
    if (void* data = std::malloc(bytes == 0 ? 1 : bytes)) {
      // A block this large is mostly mapped afresh by malloc, so the hint
      // comes before any of it is touched; one taken from the heap instead
      // gets it for the pages not yet touched, which is all a hint can do.
      if (bytes >= kLargeBlock) cubegen::AdviseLargePages(data, bytes);
      return data;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void operator delete(void* data) noexcept { std::free(data); }

// Sized delete, which the compiler calls when it knows the size, frees the
// same way.
void operator delete(void* data, std::size_t) noexcept { ::operator delete(data); }
