#pragma once
// The steps a save is made of, as the system carries them out. The order of
// the steps and the choice of route live once, in safe_file.cc; each system's
// half (safe_file_posix.cc, safe_file_windows.cc) supplies only the steps,
// and a test can stand in for any one of them to make it fail.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/byte_writer.h"

namespace cubegen::save {

/// What a save finds at the path it was given.
struct Target {
  enum class Kind {
    kNew,     // nothing there yet (or a dangling symlink): a file is created
    kFile,    // a regular file
    kStream,  // a device, a FIFO, or one of the program's own open streams
  };
  std::string path;  // as given, for messages
  std::string file;  // what is written: the path with every symlink followed
  Kind kind = Kind::kNew;
  bool shared = false;  // a regular file that more than one name links to
  int stream = -1;      // POSIX: the program's own descriptor `path` names (/dev/stdout)
  // What the half needs to give a new file the old one's properties, in its
  // own terms: POSIX mode bits, owner and group; Windows attributes.
  std::uint32_t mode = 0;
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
};

/// How a step that the save can route around ended.
struct Step {
  bool done = true;
  bool inPlaceMayHelp = false;  // writing the file in place could still succeed
  std::string reason;           // the system's words when not done

  static Step Done() { return {}; }
  static Step Failed(std::string reason, bool inPlaceMayHelp) {
    return {false, inPlaceMayHelp, std::move(reason)};
  }
};

/// An open file of a save: the target itself, a temporary file beside it,
/// or a recovery copy of the old content.
class File : public ByteWriter {
 public:
  /// Writes all of `bytes`, retrying short writes; raises EWriteError or
  /// EPipeClosed with the system's reason.
  void Write(std::string_view bytes) final;
  /// How many bytes Write has taken since the file was opened or emptied.
  std::uint64_t written() const { return written_; }

  /// Up to `size` bytes from where reading stands; 0 at the end. Raises
  /// EWriteError (reading serves only a copy being made or put back).
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  /// Cuts the file to nothing; writing starts again at its start.
  void Empty();
  /// Writes what was written through to the disk. Raises EWriteError.
  virtual void Sync() = 0;
  /// Closes the file; raises EWriteError when the system only now reports a
  /// failed write. Closing a closed file does nothing.
  virtual void Close() = 0;

 protected:
  /// Writes some of `bytes` (at least one) and says how many.
  virtual std::size_t Put(std::string_view bytes) = 0;
  /// Truncates to zero bytes and moves to the start. Raises EWriteError.
  virtual void Truncate() = 0;

 private:
  std::uint64_t written_ = 0;
};

/// The system's steps. Each raises EFCreateError (or returns a Step) when
/// the system refuses, with the system's reason.
class System {
 public:
  virtual ~System() = default;

  /// Looks at `path`, following every symlink. Raises EFCreateError for a
  /// target no save can write: a folder, a symlink loop, a file without any
  /// write permission bit or that the user may not write.
  virtual Target Look(const std::string& path) = 0;
  /// Opens a stream target for writing straight through.
  virtual std::unique_ptr<File> OpenStream(const Target& target) = 0;

  /// Removes the temporary files that saves of the same file left when they
  /// were killed: the same name pattern, no save writing them now.
  virtual void RemoveLeftovers(const Target& target) = 0;
  /// Creates a temporary file beside the target's file, named after it and
  /// the program, locked while open, hidden where the system hides files,
  /// and puts its path in `path`. A new target's file gets the default mode
  /// (0666 less the umask); one for an existing file starts private.
  virtual Step CreateTemporary(const Target& target, std::unique_ptr<File>& file,
                               std::string& path) = 0;
  /// Gives the temporary file what the old file carries that a new one
  /// lacks: owner and group, extended attributes and ACL (POSIX).
  virtual Step CarryOver(const Target& target, File& temp) = 0;
  /// What can only be given once the bytes are in: the mode bits, whose
  /// set-id bits a write by anyone but root clears.
  virtual Step FinishCarryOver(const Target& target, File& temp) = 0;
  /// Puts the closed temporary file in the place of the target's file:
  /// every reader sees the old file or the new one, whole.
  virtual Step Replace(const std::string& temp, const Target& target) = 0;
  /// Writes the folder that holds the target through to the disk, so that a
  /// replacement survives a power loss; silent where the system refuses.
  virtual void SyncFolder(const Target& target) = 0;
  /// Removes a file the save made; false when it could not.
  virtual bool Remove(const std::string& path) = 0;

  /// Opens the target's file for writing in place, its content untouched.
  virtual std::unique_ptr<File> OpenInPlace(const Target& target) = 0;
  /// Opens the target's file (or any file the save made) for reading.
  virtual std::unique_ptr<File> OpenToRead(const std::string& path) = 0;
  /// Creates the file that keeps the old content while the target is
  /// written in place: beside the target where its folder allows, else in
  /// the user's cache folder. Its path goes to `path`.
  virtual std::unique_ptr<File> CreateRecoveryCopy(const Target& target, std::string& path) = 0;
};

/// The name of a temporary file for the file named `name`: hidden where a
/// leading period hides, and saying whose it is (".out.s.cubegen-x3Fk9Q").
std::string TemporaryNameFor(std::string_view name);
/// Whether `entry` is such a name for `name`, as a killed save leaves it.
bool IsTemporaryNameFor(std::string_view entry, std::string_view name);
/// The name of a recovery copy of the file named `name`, which no search
/// for leftover temporary files takes for one.
std::string RecoveryNameFor(std::string_view name);

/// The steps of the system the program runs on.
System& SystemSteps();

/// The save itself (WriteFileAtomically) over the steps of `system`.
void Save(System& system, const std::string& path, std::uint64_t size,
          const std::function<void(ByteWriter&)>& produce);

}  // namespace cubegen::save
