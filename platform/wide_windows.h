#pragma once
// Text at the edge of the Windows API: the program keeps UTF-8, the
// system's wide-character calls take and give UTF-16. For the Windows halves
// of the platform layer, the Win32 widgets and the Windows window program.

#include <windows.h>

#include <string>
#include <string_view>

#include "text/utf16.h"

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

/// The system's full path name of `path` (absolute, "\" between parts, "."
/// and ".." resolved); "" when it has none (an empty path, one too long).
inline std::wstring FullPathName(const std::wstring& path) {
  if (path.empty()) return {};
  std::wstring full(32768, L'\0');
  const DWORD length =
      ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) return {};
  full.resize(length);
  return full;
}

/// `utf8` as the file calls take it: made absolute and given the "\\?\"
/// prefix, which lifts the limit of MAX_PATH (260) characters that the calls
/// otherwise put on a path (and on the longer name of a temporary file beside
/// it). A device ("NUL", "\\.\pipe\...") and a path that cannot be made
/// absolute stay as given.
inline std::wstring SystemPath(std::string_view utf8) {
  std::wstring path = Wide(utf8);
  if (path.empty() || path.starts_with(L"\\\\?\\")) return path;
  const std::wstring full = FullPathName(path);
  if (full.empty()) return path;
  if (full.starts_with(L"\\\\.\\")) return path;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share
  return L"\\\\?\\" + full;
}

}  // namespace cubegen
