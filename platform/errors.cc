#include "platform/errors.h"

namespace cubegen {

std::string DisplayMessage(const std::string& message) {
  // Compared as an unsigned byte: a trailing UTF-8 or 8-bit character is
  // above "." and gets the period.
  if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') return message;
  return message + ".";
}

}  // namespace cubegen
