#include "generator/command_run.h"

#include <algorithm>

namespace cubegen {

StreamSink::StreamSink(ByteWriter& out) : out_(out) { piece_.reserve(kPiece); }

void StreamSink::Add(std::string_view line) {
  Append(line);
  Append("\r\n");
}

void StreamSink::AddText(std::string_view text) {
  if (text.size() < kDirect) {
    Append(text);
    return;
  }
  // A large text (a copy of a large 4.s) goes out as it stands, without a
  // copy into the piece: what was gathered before it goes first.
  Flush();
  for (; !text.empty(); text.remove_prefix(std::min(text.size(), kPiece))) {
    out_.Write(text.substr(0, kPiece));
  }
}

void StreamSink::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t room = std::min(kPiece - piece_.size(), bytes.size());
    piece_.append(bytes.substr(0, room));
    bytes.remove_prefix(room);
    if (piece_.size() == kPiece) Flush();
  }
}

void StreamSink::Flush() {
  if (piece_.empty()) return;
  out_.Write(piece_);
  piece_.clear();
}

void StreamScript(PreparedTemplates& templates, ByteWriter& out) {
  StreamSink sink(out);
  WriteScript(templates, sink);
  sink.Flush();
}

}  // namespace cubegen
