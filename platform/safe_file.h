#pragma once
// Writing a file so that a failure never costs the user the old content: the
// bytes go to a new file beside the target, which is renamed over the target
// only once every byte has been written. Standard output is written through
// the same kind of writer, so a producer does not care where its bytes go.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/byte_writer.h"

namespace cubegen {

/// Standard output; bytes pass unchanged (never a CR added before an LF).
ByteWriter& StandardOutput();

/// Replaces the file at `path`, atomically, with exactly the `size` bytes
/// that `produce` writes into the writer it is given, in pieces of any size.
/// Readers see the old content or the new, never a mix. Room for `size`
/// bytes is taken before the first is written. The new bytes reach the disk
/// before the rename and the rename before the call returns, so a save that
/// returned survives a power loss. An existing file keeps its permission
/// bits, set-id bits included (and, where the system allows, its owner and
/// group); a new file gets 0666 less the umask. A symlink stays a symlink and
/// the file it finally names is written (created when the link dangles).
/// Raises EFCreateError(path) when the file cannot be created or replaced (a
/// missing or unwritable folder, a file with no write permission bit even
/// for root, a folder or other non-regular file, a symlink loop) and
/// EWriteError when the bytes could not all be written or `produce` wrote
/// other than `size` of them, each with the system's reason where it gave
/// one; what `produce` raises passes through. On every failure the old file
/// keeps its content and no temporary file is left.
void WriteFileAtomically(const std::string& path, std::uint64_t size,
                         const std::function<void(ByteWriter&)>& produce);

/// The same for bytes at hand.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace cubegen
