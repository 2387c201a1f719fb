#pragma once
// Writing to a handle, for the save's files and for standard output and
// error alike: the one place that tells a full disk from a closed pipe.

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/errors.h"
#include "platform/system_reason.h"

namespace cubegen {

/// The most one ReadFile or WriteFile call is given: its count is 32 bits.
inline constexpr std::size_t kMostPerCall = std::size_t{1} << 30;

/// Writes some of `bytes` (at least one) to `handle` and says how many.
/// Raises EPipeClosed when the reader of a pipe has gone, EWriteError with
/// the system's reason on any other failure (a full disk, a failed device),
/// and EWriteError without one when the system took nothing, which would
/// otherwise loop forever.
inline std::size_t WriteSome(HANDLE handle, std::string_view bytes) {
  const DWORD want = static_cast<DWORD>(std::min(bytes.size(), kMostPerCall));
  DWORD put = 0;
  if (!::WriteFile(handle, bytes.data(), want, &put, nullptr)) {
    const DWORD error = ::GetLastError();
    // The reader of a pipe has gone: Windows says the pipe is being
    // closed, Wine that it is not connected.
    if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED) {
      throw EPipeClosed(SystemReason(error));
    }
    throw EWriteError(SystemReason(error));
  }
  if (put == 0) throw EWriteError();
  return put;
}

}  // namespace cubegen
