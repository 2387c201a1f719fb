#pragma once
// Saving a file as a careful editor saves it: a failure never costs the user
// the old content, and a save that succeeds keeps what the file carried (its
// mode, owner, group, extended attributes and ACL, its other names).
// Standard output is written through the same kind of writer, so a producer
// does not care where its bytes go.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/byte_writer.h"

namespace cubegen {

/// Standard output; bytes pass unchanged (never a CR added before an LF).
ByteWriter& StandardOutput();
/// Standard error, the same way.
ByteWriter& StandardError();

/// Writes exactly the `size` bytes that `produce` writes into the writer it
/// is given, in pieces of any size, to the file at `path`. The route follows
/// what `path` names (every symlink followed; a symlink stays a symlink):
/// - a device, a FIFO (whose reader must be there already) or one of the
///   program's own open streams (/dev/stdout, /dev/stderr, /dev/fd/N): the
///   bytes go straight through;
/// - a regular file: a new file beside it gets the bytes, the old file's
///   mode (set-id bits included), owner, group and extended attributes (the
///   ACL among them), reaches the disk, and is renamed over the old one, so
///   readers see the old content or the new, never a mix;
/// - a regular file that the rename would rob (another name links to it,
///   its owner or an attribute cannot be given to a new file, its folder
///   takes no new file or no rename): written in place, after a copy of the
///   old content that puts it back when the write fails;
/// - nothing yet: created with 0666 less the umask, by the rename route.
/// `produce` runs again when the rename route gives way to writing in place
/// after the bytes were written. Raises EFCreateError(path) when the target
/// cannot be written at all (a missing folder, a folder, a symlink loop, a
/// file without any write permission bit even for root) and EWriteError,
/// whose reason names `path`, when the bytes could not all be written or
/// `produce` wrote other than `size` of them; what `produce` raises passes
/// through. On every failure the old file keeps its content and no file the
/// save made is left, but for a recovery copy that could not be put back,
/// which the reason names.
void WriteFileAtomically(const std::string& path, std::uint64_t size,
                         const std::function<void(ByteWriter&)>& produce);

/// The same for bytes at hand.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

/// For a program that SIGINT, SIGTERM or SIGHUP ends: a save under way then
/// removes its temporary file before the signal ends the program (a signal
/// ignored when the program started stays ignored). Elsewhere the next save
/// of the same file removes what a killed save left.
void RemoveTemporaryFileOnSignals();

}  // namespace cubegen
