#include <string.h>

#include "platform/system_reason.h"

namespace cubegen {

namespace {

// strerror_r comes in two forms: the GNU one returns the text, which need
// not be in the buffer; the POSIX one fills the buffer and returns 0.
[[maybe_unused]] const char* TextOf(const char* result, const char*) { return result; }
[[maybe_unused]] const char* TextOf(int result, const char* buffer) {
  return result == 0 ? buffer : nullptr;
}

}  // namespace

std::string SystemReason(unsigned long code) {
  // strerror_r, unlike strerror, is safe while another thread asks too.
  char buffer[256] = "";
  const char* text = TextOf(::strerror_r(static_cast<int>(code), buffer, sizeof buffer), buffer);
  if (text == nullptr || *text == '\0') return "Unknown error " + std::to_string(code);
  return text;
}

}  // namespace cubegen
