#pragma once
// Paths at the edge of the Windows API: the program keeps UTF-8, the
// system's wide-character calls take and give UTF-16. For the Windows halves
// of the platform layer only.

#include <string>
#include <string_view>

#include "platform/utf16.h"

namespace cubegen {

/// `utf8` as the wide string a W call takes.
inline std::wstring Wide(std::string_view utf8) {
  const std::u16string utf16 = Utf16FromUtf8(utf8);
  return std::wstring(utf16.begin(), utf16.end());
}

/// A wide string the system gave, as UTF-8.
inline std::string Narrow(std::wstring_view wide) {
  return Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

}  // namespace cubegen
