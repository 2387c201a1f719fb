#pragma once
// The steps a save is made of, as the system carries them out. The order of
// the steps, the choice of route and every refusal live once, in
// safe_file.cc; each system's half (safe_file_posix.cc, safe_file_windows.cc)
// only reports what it finds and carries out steps, and a test can stand in
// for any one of them to make it fail or wait.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/byte_writer.h"
#include "platform/safe_file.h"

namespace cubegen::save {

/// Which file a name reaches, as the system tells files apart (POSIX:
/// device and inode; Windows: volume and file index).
struct Identity {
  bool known = false;
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const Identity&) const = default;
};

/// What a save finds at the path it was given: facts, no judgement.
struct Target {
  enum class Kind {
    kNew,     // nothing there yet (or a dangling symlink): a file is created
    kFile,    // a regular file
    kStream,  // a device, a FIFO, or one of the program's own open streams
    kFolder,
    kOther,  // a socket, a disk
  };
  std::string path;  // as given, for messages
  std::string file;  // what is written: the file the system reached through
                     // every link (for a new file, where it is created)
  Kind kind = Kind::kNew;
  bool shared = false;      // a regular file that more than one name links to
  bool noWriteBit = false;  // a file that no one is meant to write
  // Why the system would refuse to open the file for writing, in its words
  // ("Permission denied"), or "": rights, a folder rule of the system.
  std::string systemRefuses;
  bool deviceName = false;     // Windows: the system takes the name for a device
  bool endingDropped = false;  // Windows: the system drops its final dots or spaces
  int stream = -1;             // POSIX: the program's own descriptor `path` names (/dev/stdout)
  Identity identity;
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
  bool nameTaken = false;       // a file of that name exists: another name may do
  std::string reason;           // the system's words when not done

  static Step Done() { return {}; }
  static Step Failed(std::string reason, bool inPlaceMayHelp) {
    return {false, inPlaceMayHelp, false, std::move(reason)};
  }
  static Step Taken() { return {false, false, true, {}}; }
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
  /// Moves reading and writing back to the start. Raises EWriteError.
  virtual void Rewind() = 0;
  /// Writes what was written through to the disk. Raises EWriteError.
  virtual void Sync() = 0;
  /// Closes the file; raises EWriteError when the system only now reports a
  /// failed write. Closing a closed file does nothing.
  virtual void Close() = 0;

  /// Whether the file is locked against every other save while it is open;
  /// false on a file system that takes no locks.
  bool locked = false;

 protected:
  /// Writes some of `bytes` (at least one) and says how many.
  virtual std::size_t Put(std::string_view bytes) = 0;
  /// Truncates to zero bytes and moves to the start. Raises EWriteError.
  virtual void Truncate() = 0;

 private:
  std::uint64_t written_ = 0;
};

/// Holds the signals that end the program (POSIX) while it lives, so that
/// no step under it is cut short.
class HeldSignals {
 public:
  virtual ~HeldSignals() = default;
};

/// What the files a save creates are for.
enum class Made {
  kNewFile,    // the temporary file of a new target: the default mode
  kReplacing,  // the temporary file for an existing file: private at first
  kCopy,       // a recovery copy of the old content: private
};

/// The words a save's refusals are given on the system it runs on.
enum class Refusal { kNoName, kFolder, kNoWriteBit, kNotRegular };

/// The system's steps. Each raises EFCreateError (or returns a Step) when
/// the system refuses, with the system's reason.
class System {
 public:
  virtual ~System() = default;

  /// Looks at `path`, every symlink followed as the system follows it.
  /// Raises EFCreateError only where the system refuses to look (a symlink
  /// loop, a link it does not follow, a folder it may not search).
  virtual Target Look(const std::string& path) = 0;
  /// The file at `path` (links followed), or an unknown identity.
  virtual Identity Identify(const std::string& path) = 0;
  /// The system's words for a refusal of the save's own.
  virtual std::string Words(Refusal refusal) = 0;

  /// Opens a stream target for writing straight through. With a patience,
  /// the open never waits and a write that makes no progress for that long
  /// fails; without, the open waits for a FIFO's reader.
  virtual std::unique_ptr<File> OpenStream(const Target& target,
                                           std::chrono::milliseconds patience) = 0;

  /// Creates a file at `path` if nothing is there (Step::Taken() when
  /// something is), locks it where the file system locks, hides it where
  /// the system hides files, and makes it known to the signal handler until
  /// it is removed or kept (Remove, Keep).
  virtual Step Create(const std::string& path, Made made, std::unique_ptr<File>& file) = 0;
  /// Makes a folder only its owner may enter, unless it exists; false when
  /// it can be neither.
  virtual bool MakePrivateFolder(const std::string& path) = 0;
  /// Removes the temporary files that saves of `target` left when they were
  /// killed: the same name pattern, no save holding their lock.
  virtual void RemoveLeftovers(const Target& target) = 0;
  /// A recovery copy of `target` beside it that no save holds, or "": a
  /// save that was cut short left it, and it may hold all that is left of
  /// the old content.
  virtual std::string LeftoverCopy(const Target& target) = 0;

  /// Gives the temporary file what the old file carries that a new one
  /// lacks, and takes off what the folder gave it that the old file lacked:
  /// owner and group, extended attributes and ACL, mode (POSIX).
  virtual Step CarryOver(const Target& target, File& temp) = 0;
  /// What must be given again once the bytes are in: the set-id bits, which
  /// a write by anyone but root clears.
  virtual Step FinishCarryOver(const Target& target, File& temp) = 0;
  /// Puts the synced temporary file in the place of the target's file:
  /// every reader sees the old file or the new one, whole. The file stays
  /// open (and locked) until then where the system allows it.
  virtual Step Replace(File& temp, const std::string& tempPath, const Target& target) = 0;
  /// Writes the folder that holds the target through to the disk, so that a
  /// replacement survives a power loss; silent where the system refuses.
  virtual void SyncFolder(const Target& target) = 0;
  /// Removes a file the save made; the system's reason when it could not.
  virtual std::string Remove(const std::string& path) = 0;
  /// A file the save made is kept: the signal handler forgets it.
  virtual void Keep(const std::string& path) = 0;

  /// Opens the target's file for writing in place, its content untouched.
  virtual std::unique_ptr<File> OpenInPlace(const Target& target) = 0;
  /// Locks an open target against other saves, waiting at most `patience`
  /// for one under way: Step::Done() when locked, or when the file system
  /// takes no locks (file.locked then false).
  virtual Step Lock(File& file, std::chrono::milliseconds patience) = 0;
  /// Holds the signals that end the program while the result lives.
  virtual std::unique_ptr<HeldSignals> HoldSignals() = 0;
  /// Opens the target's file (or any file the save made) for reading.
  virtual std::unique_ptr<File> OpenToRead(const std::string& path) = 0;
};

/// The name of a temporary file for the file named `name`: hidden where a
/// leading period hides, and saying whose it is (".out.s.cubegen-x3Fk9Q").
std::string TemporaryNameFor(std::string_view name);
/// Whether `entry` is such a name for `name`, as a killed save leaves it.
bool IsTemporaryNameFor(std::string_view entry, std::string_view name);
/// The name of a recovery copy of the file named `name`, which no search
/// for leftover temporary files takes for one.
std::string RecoveryNameFor(std::string_view name);
/// Whether `entry` is such a name for `name`.
bool IsRecoveryNameFor(std::string_view entry, std::string_view name);

/// The steps of the system the program runs on.
System& SystemSteps();

/// The save itself (WriteFileAtomically) over the steps of `system`.
void Save(System& system, const std::string& path, std::uint64_t size,
          const RepeatableProducer& produce, const SaveRules& rules = {});

}  // namespace cubegen::save
