#include "platform/errors.h"

#include <new>

namespace cubegen {

std::string MessageOf(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "Out of memory";
  return error.what();
}

std::string DisplayMessage(const std::string& message) {
  // Compared as an unsigned byte: a trailing UTF-8 or 8-bit character is
  // above "." and gets the period.
  if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') return message;
  return message + ".";
}

}  // namespace cubegen
