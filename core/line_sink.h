#pragma once
// LineSink: where the lines of a script go. The window's sink is a memo's
// line list; the command's passes the bytes on to a file or standard output
// as they come. Section writers append to a sink and never read it back.

#include <cstddef>
#include <string_view>

namespace cubegen {

class LineSink {
 public:
  virtual ~LineSink() = default;

  /// Appends one line, which must hold no CR or LF, and CR LF after it.
  virtual void Add(std::string_view line) = 0;

  /// Appends `text`, which is already whole lines, each followed by CR LF,
  /// with no other CR or LF.
  virtual void AddText(std::string_view text) = 0;

  /// A hint that about `bytes` more are coming: a sink that keeps the text
  /// can take the room at once instead of growing (and copying) on the way.
  virtual void Reserve(std::size_t /*bytes*/) {}

  /// The generated lines that follow, up to the next BeginBlock, are the
  /// block named `block`, written for cube `cube` (0: for no one cube).
  /// Only a sink that tells where each line came from keeps it.
  virtual void BeginBlock(std::string_view /*block*/, int /*cube*/ = 0) {}
};

}  // namespace cubegen
