#pragma once
// Hints to the system about how memory is used. Only hints: where the system
// has no such thing or refuses, nothing changes but speed.

#include <cstddef>

namespace cubegen {

/// Asks the system to back the whole large pages inside [data, data + bytes)
/// with large pages: a buffer of many MB then costs a few page faults instead
/// of thousands.
void AdviseLargePages(void* data, std::size_t bytes);

/// Reserves `bytes` of address space, starting on a large page, for the rest
/// of the program's life, asking that it be backed by large pages as it is
/// touched. No memory is taken until then. Returns nullptr where the system
/// has no such hint or refuses the reservation.
void* ReserveLargePageRegion(std::size_t bytes);

/// Tells the system that the whole pages inside [data, data + bytes) will
/// not be read again before they are freed, so it may take them back now:
/// what they hold is then undefined. For a large block handed on piece by
/// piece, whose copy and original need not stand whole side by side.
void ReleasePages(void* data, std::size_t bytes);

}  // namespace cubegen
