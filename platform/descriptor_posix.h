#pragma once
// Writing to a descriptor, for the save's files and for standard output and
// error alike: the one place that tells a full disk from a closed pipe.

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "core/errors.h"
#include "platform/system_reason.h"

namespace cubegen {

/// Writes some of `bytes` (at least one) to `fd` and says how many; an
/// interrupted write is tried again. Raises EPipeClosed when the reader of a
/// pipe has gone, EWriteError with the system's reason on any other failure
/// (a short write comes back for the rest, which then fails with ENOSPC or
/// EFBIG), and EWriteError without one when the system took nothing, which
/// would otherwise loop forever.
inline std::size_t WriteSome(int fd, std::string_view bytes) {
  for (;;) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put > 0) return static_cast<std::size_t>(put);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EPIPE) throw EPipeClosed(SystemReason(errno));
    throw EWriteError(put < 0 ? SystemReason(errno) : std::string());
  }
}

}  // namespace cubegen
