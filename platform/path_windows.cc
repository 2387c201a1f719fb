#include "platform/path.h"

namespace cubegen {

char PathSeparator() { return '\\'; }

// Windows takes "/" for "\" in every path it is given.
bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::size_t RootLength(std::string_view path) {
  if (path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2])) return 3;  // "C:\"
  return !path.empty() && IsPathSeparator(path[0]) ? 1 : 0;                      // "\"
}

}  // namespace cubegen
