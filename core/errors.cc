#include "core/errors.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace cubegen {

std::string ShownPath(std::string_view path) {
  const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
  if (std::none_of(path.begin(), path.end(), control)) return std::string(path);
  // Printable runs inside '...', control characters inside $'...' between
  // them, each escaped as C escapes it.
  std::string shown = "'";
  bool literal = true;  // inside '...' rather than $'...'
  for (const char c : path) {
    if (!control(c)) {
      if (!literal) shown += "''";
      literal = true;
      shown += c == '\'' ? std::string_view("'\\''") : std::string_view(&c, 1);
      continue;
    }
    if (literal) shown += "'$'";
    literal = false;
    static constexpr std::string_view kNamed = "\a\b\t\n\v\f\r";
    if (const std::size_t at = kNamed.find(c); at != std::string_view::npos) {
      shown += '\\';
      shown += "abtnvfr"[at];
    } else {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
      shown += octal;
    }
  }
  shown += '\'';
  return shown;
}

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
