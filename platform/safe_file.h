#pragma once
// Writing a file so that a failure never costs the user the old content: the
// bytes go to a new file beside the target, which is renamed over the target
// only once every byte has been written.

#include <string>
#include <string_view>

namespace cubegen {

/// Writes all of `bytes` to the descriptor, retrying short and interrupted
/// writes. Raises EWriteError when the system takes fewer bytes than given
/// (disk full, file too large, a closed pipe, any other write error).
void WriteAll(int fd, std::string_view bytes);

/// Replaces the file at `path` with exactly `bytes`, atomically: readers see
/// the old content or the new, never a mix. An existing file keeps its
/// permission bits (and, where the system allows, its owner and group); a new
/// file gets 0666 less the umask. A symlink stays a symlink and the file it
/// finally names is written (created when the link dangles).
/// Raises EFCreateError(path) when the file cannot be created or replaced (a
/// missing or unwritable folder, a file with no write permission bit even for
/// root, a folder or other non-regular file, a symlink loop) and EWriteError
/// when the bytes could not all be written; in both cases the old file keeps
/// its content and no temporary file is left behind.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace cubegen
