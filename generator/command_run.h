#pragma once
// The command's run: the script's bytes passed on in pieces as they are
// made, so the script is never held whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/byte_writer.h"
#include "core/line_sink.h"
#include "generator/prepared_templates.h"

namespace cubegen {

/// A sink that passes the bytes of its lines on to a writer in pieces of at
/// most kPiece bytes: small lines and texts are gathered into full pieces,
/// a large text is passed on as it stands.
class StreamSink : public LineSink {
 public:
  /// Writes of this size and less cost the system far less per byte than
  /// one write of many MB.
  static constexpr std::size_t kPiece = std::size_t{256} << 10;

  /// Texts of this size and more are written without a copy.
  static constexpr std::size_t kDirect = kPiece / 4;

  explicit StreamSink(ByteWriter& out);

  void Add(std::string_view line) override;
  void AddText(std::string_view text) override;

  /// Writes what is gathered. Raises what the writer raises.
  void Flush();

 private:
  void Append(std::string_view bytes);

  ByteWriter& out_;
  std::string piece_;
};

/// Writes the script for `templates` to `out`, in pieces of at most
/// StreamSink::kPiece bytes. Raises what the writer raises (EWriteError).
void StreamScript(PreparedTemplates& templates, ByteWriter& out);

}  // namespace cubegen
