#pragma once
// Hints to the system about how memory is used. Only hints: where the system
// has no such thing or refuses, nothing changes but speed.

#include <cstddef>

namespace cubegen {

/// Asks the system to back the whole large pages inside [data, data + bytes)
/// with large pages: a buffer of many MB then costs a few page faults instead
/// of thousands.
void AdviseLargePages(const void* data, std::size_t bytes);

}  // namespace cubegen
