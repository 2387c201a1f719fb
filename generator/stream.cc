#include "generator/stream.h"

#include <algorithm>

#include "core/errors.h"
#include "platform/path.h"

namespace cubegen {

namespace {

// Counts the bytes of the lines it is given and keeps none of them.
class CountingSink : public LineSink {
 public:
  void Add(std::string_view line) override { bytes_ += line.size() + 2; }
  void AddText(std::string_view text) override { bytes_ += text.size(); }
  std::uint64_t bytes() const { return bytes_; }

 private:
  std::uint64_t bytes_ = 0;
};

}  // namespace

PreparedTemplates::PreparedTemplates(std::string_view templateDir, const TemplateLoader& load) {
  for (std::size_t i = 0; i < kPlainTemplateCount; ++i) {
    load(templates_[i], JoinPath(templateDir, kPlainTemplateNames[i]));
  }
  TStrings cube;
  load(cube, JoinPath(templateDir, kCubeTemplateName));
  copies_ = CubeCopies(cube.ReleaseText());
}

void PreparedTemplates::AppendTemplate(PlainTemplate which, LineSink& script) {
  script.AddText(templates_[which].Text());
}

void PreparedTemplates::AppendCubeCopy(int n, LineSink& script) { script.AddText(copies_.For(n)); }

std::uint64_t ScriptSize(PreparedTemplates& templates, std::size_t capacity) {
  // The script once more without its bytes: the generated lines cost little
  // beside the copies, which cost only their size here.
  CountingSink counter;
  WriteScript(templates, counter);
  if (counter.bytes() > capacity) throw EOutOfCapacity();
  return counter.bytes();
}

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
