#include "platform/memory.h"

namespace cubegen {

// Large pages on Windows are given only to a program holding the "Lock pages
// in memory" right, and only when allocated as such: there is no hint to
// give for memory that is already there, so ordinary pages serve.
void AdviseLargePages(void*, std::size_t) {}

void* ReserveLargePageRegion(std::size_t) { return nullptr; }

}  // namespace cubegen
