#pragma once
// Standard output and standard error: the script's bytes as data, never
// converted, and text for a person to read (help, version, messages, the
// check's report). Both streams are written here and nowhere else.

#include <string_view>

#include "core/byte_writer.h"

namespace cubegen {

/// Standard output, for data such as the script: bytes pass unchanged (never
/// a CR added before an LF). Raises EPipeClosed when the reader of a pipe
/// has gone and EWriteError on any other failed write.
ByteWriter& StandardOutput();
/// Standard error, the same way.
ByteWriter& StandardError();

enum class TextStream { kOutput, kError };

/// Writes `text` (UTF-8) whole to `stream`. A Windows console gets it as
/// characters (WriteConsoleW), so every letter shows whatever code page the
/// console has, and that code page stays as the user set it; a pipe, a file,
/// and every stream on POSIX get the bytes (on Windows, standard error's
/// lines end in CR LF). A program without the standard
/// handle (a Windows window program started from a console) writes to the
/// console of the process that started it. Returns false when there is
/// nowhere to write; raises EPipeClosed when the reader of a pipe has gone
/// and EWriteError on any other failed write.
bool WriteText(TextStream stream, std::string_view text);

}  // namespace cubegen
