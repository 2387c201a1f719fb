#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/path.h"

namespace cubegen {

char PathSeparator() { return '/'; }

bool IsPathSeparator(char c) { return c == '/'; }

std::size_t RootLength(std::string_view path) { return path.starts_with('/') ? 1 : 0; }

std::string AbsolutePath(std::string_view path) {
  if (path.empty() || RootLength(path) != 0) return std::string(path);
  // getcwd with no buffer allocates one of the length the folder needs.
  const std::unique_ptr<char, decltype(&std::free)> current(::getcwd(nullptr, 0), &std::free);
  if (!current) return std::string(path);
  // "." and a leading "./" name the current folder itself, which a message
  // then names plainly (-t . is how an author points at the set in hand).
  while (path.starts_with("./")) path.remove_prefix(2);
  if (path == ".") return current.get();
  return JoinPath(current.get(), path);
}

}  // namespace cubegen
