#include "platform/path.h"

namespace cubegen {

namespace {

// Where the last separator of `path` is, or npos.
std::size_t LastSeparator(std::string_view path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) return i - 1;
  }
  return std::string_view::npos;
}

}  // namespace

std::string ParentFolder(std::string_view path) {
  const std::size_t separator = LastSeparator(path);
  if (separator == std::string_view::npos) return ".";
  // "/x" lies in "/", "C:\x" in "C:\": the root keeps its separator.
  const std::size_t root = RootLength(path);
  if (separator < root) return std::string(path.substr(0, root));
  return std::string(path.substr(0, separator));
}

std::string_view FileNameOf(std::string_view path) {
  const std::size_t separator = LastSeparator(path);
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || !IsPathSeparator(path.back())) path += PathSeparator();
  path += name;
  return path;
}

}  // namespace cubegen
