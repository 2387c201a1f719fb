#include "platform/path.h"
#include "platform/wide_windows.h"

namespace cubegen {

char PathSeparator() { return '\\'; }

// Windows takes "/" for "\" in every path it is given.
bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::size_t RootLength(std::string_view path) {
  if (path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2])) return 3;  // "C:\"
  return !path.empty() && IsPathSeparator(path[0]) ? 1 : 0;                      // "\"
}

// The wide call, never std::filesystem on a narrow string: mingw's library
// reads that byte by byte in the ANSI code page and encodes every non-ASCII
// letter twice. A folder named like a device ("nul", "con") would become
// the device ("\\.\nul"): asked with a separator after it, the system takes
// it for the folder it is.
std::string AbsolutePath(std::string_view path) {
  const std::wstring wide = Wide(path);
  std::wstring full = FullPathName(wide);
  if (full.starts_with(L"\\\\.\\") && !wide.starts_with(L"\\\\.\\")) {
    full = FullPathName(wide + L"\\");
    if (full.size() > 3 && full.back() == L'\\') full.pop_back();
  }
  return full.empty() ? std::string(path) : Narrow(full);
}

}  // namespace cubegen
