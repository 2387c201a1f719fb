#include "core/errors.h"

#include <new>

namespace cubegen {

std::string MessageOf(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "Out of memory";
  return error.what();
}

std::string ReasonOf(const std::exception& error) {
  const auto* own = dynamic_cast<const Exception*>(&error);
  return own ? own->reason() : std::string();
}

std::string DisplayMessage(const std::string& message) {
  // Compared as an unsigned byte: a trailing UTF-8 or 8-bit character is
  // above "." and gets the period.
  if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') return message;
  return message + ".";
}

std::string DisplayLine(const std::exception& error) {
  const std::string reason = ReasonOf(error);
  return DisplayMessage(reason.empty() ? MessageOf(error) : MessageOf(error) + ": " + reason);
}

}  // namespace cubegen
