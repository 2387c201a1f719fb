#include <unistd.h>

#include <cerrno>

#include "core/errors.h"
#include "platform/console.h"
#include "platform/system_reason.h"

namespace cubegen {

bool WriteText(TextStream stream, std::string_view text) {
  const int fd = stream == TextStream::kOutput ? STDOUT_FILENO : STDERR_FILENO;
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      if (errno == EPIPE) throw EPipeClosed(SystemReason(errno));
      throw EWriteError(SystemReason(errno));
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace cubegen
