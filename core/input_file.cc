/*
 * Serves bytes from memory in pieces, shortening the view of unread ones.
 */
#include "core/input_file.h"

#include <algorithm>
#include <cstring>

namespace cubegen {

std::size_t StringInputFile::Read(char* into, std::size_t size) {
  // With piece_ 4 and a larger size, ten bytes arrive as 4, 4, 2, then 0.
  const std::size_t got = std::min({size, piece_, bytes_.size()});
  std::memcpy(into, bytes_.data(), got);
  bytes_.remove_prefix(got);
  return got;
}

}  // namespace cubegen
