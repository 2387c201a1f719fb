#pragma once
// Hints to the system about how memory is used. Only hints: where the system
// has no such thing or refuses, nothing changes but speed.

#include <cstddef>

namespace cubegen {

/// Tells the system that the whole pages inside [data, data + bytes) will
/// not be read again before they are freed, so it may take them back now:
/// what they hold is then undefined. For a large block handed on piece by
/// piece, whose copy and original need not stand whole side by side.
void ReleasePages(void* data, std::size_t bytes);

}  // namespace cubegen
