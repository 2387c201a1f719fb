#pragma once
// Saving a file as a careful editor saves it: a failure never costs the user
// the old content, and a save that succeeds keeps what the file carried (its
// mode, owner, group, extended attributes and ACL, its other names).

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/byte_writer.h"

namespace cubegen {

/// Writes the whole content into the writer it is given, from the first
/// byte, in pieces of any size. A save may run it a second time, into
/// another file, when the route it began gives way after the bytes were
/// written (writing in place instead of renaming).
using RepeatableProducer = std::function<void(ByteWriter&)>;

/// What a program asks of its saves beyond the file itself.
struct SaveRules {
  /// Files the save never writes over, each with the name the refusal
  /// gives it ("1.s"): the templates the run reads. Compared as files, so
  /// another name or a symlink for one of them is refused too.
  std::vector<std::pair<std::string, std::string>> templates;
  /// How long a write into a FIFO or a device may make no progress before
  /// the save gives up; zero: as long as it takes, and a FIFO's open waits
  /// for its reader, as the shell's does. A window sets a bound, so that a
  /// reader that never reads cannot freeze it.
  std::chrono::milliseconds streamPatience{0};
  /// How long a save waits for another save of the same file to end.
  std::chrono::milliseconds lockPatience{std::chrono::seconds(10)};
};

/// The templates `paths` (1.s to 4.s, in order) as SaveRules names them.
std::vector<std::pair<std::string, std::string>> TemplatesNotToWriteOver(
    const std::vector<std::string>& paths);

/// Writes exactly the `size` bytes that `produce` writes to the file at
/// `path`. The route follows what `path` names, every symlink followed by
/// the system as its own open would follow it (a link it refuses to follow
/// is refused; a symlink stays a symlink):
/// - a device, a FIFO or one of the program's own open streams
///   (/dev/stdout, /dev/stderr, /dev/fd/N): the bytes go straight through;
/// - a regular file: a new file beside it gets the bytes, exactly the old
///   file's mode (set-id bits included), owner, group and extended
///   attributes (the ACL among them, none when it had none), reaches the
///   disk, and is renamed over the old one, so readers see the old content
///   or the new, never a mix;
/// - a regular file that the rename would rob (another name links to it,
///   its owner or an attribute cannot be given to a new file, its folder
///   takes no new file or no rename): written in place, one save at a time,
///   after a copy of the old content that puts it back when the write fails;
/// - nothing yet: created with 0666 less the umask, by the rename route.
/// Raises EFCreateError(path) when the target cannot be written at all (a
/// missing folder, a folder, a symlink loop, a file without any write
/// permission bit even for root, one of `rules.templates`, a name the system
/// keeps for a device, a copy of the old content left by a save that was
/// cut short) and EWriteError, whose reason names `path`, when the bytes
/// could not all be written or `produce` wrote other than `size` of them;
/// what `produce` raises passes through. On every failure the old file
/// keeps its content and no file the save made is left, but for a copy of
/// the old content that could not be put back, which the reason names.
void WriteFileAtomically(const std::string& path, std::uint64_t size,
                         const RepeatableProducer& produce, const SaveRules& rules = {});

/// The same for bytes at hand.
void WriteFileAtomically(const std::string& path, std::string_view bytes,
                         const SaveRules& rules = {});

/// For a program that SIGINT, SIGTERM or SIGHUP ends: a save under way then
/// removes the file it made (a temporary file, a copy of the old content)
/// before the signal ends the program (a signal ignored when the program
/// started stays ignored). Elsewhere the next save of the same file removes
/// a temporary file that a killed save left.
void RemoveTemporaryFileOnSignals();

}  // namespace cubegen
