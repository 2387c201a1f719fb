// The save: which route a target takes and the order of its steps, for
// every system. The steps themselves are the system halves'.

#include "platform/safe_file.h"

#include <random>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "platform/safe_file_steps.h"

namespace cubegen {
namespace save {

void File::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t put = Put(bytes);
    bytes.remove_prefix(put);
    written_ += put;
  }
}

void File::Empty() {
  Truncate();
  written_ = 0;
}

namespace {

// The tag in the name of every file a save makes beside its target.
constexpr std::string_view kTag = ".cubegen-";
constexpr std::string_view kRecoveryTag = ".cubegen-recovery-";
constexpr std::size_t kRandomLetters = 6;

// The part of a target's name that a temporary name keeps: cut so that the
// whole name stays within the longest name a folder entry may have.
std::string_view NameKept(std::string_view name) { return name.substr(0, 200); }

std::string RandomLetters() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::string letters(kRandomLetters, ' ');
  for (char& letter : letters) letter = kLetters[random() % (sizeof kLetters - 1)];
  return letters;
}

// Keeps a file the save made (a temporary file, a recovery copy) only as
// long as it is needed: unless kept, it is closed and removed when the
// route that made it ends, however it ends.
struct MadeFile {
  explicit MadeFile(System& system) : system(system) {}
  ~MadeFile() {
    if (file) {
      try {
        file->Close();
      } catch (const Exception&) {
        // The file goes anyway; the failure that matters was reported.
      }
    }
    if (!kept && !path.empty()) system.Remove(path);
  }
  MadeFile(const MadeFile&) = delete;
  MadeFile& operator=(const MadeFile&) = delete;

  System& system;
  std::unique_ptr<File> file;
  std::string path;
  bool kept = false;
};

// Runs `write`, naming the target in the reason of a failed write: a disk
// that filled says which file it was writing. A closed pipe passes as it is,
// so that the command can end quietly.
template <class Write>
void NamingTheTarget(const Target& target, Write&& write) {
  try {
    write();
  } catch (const EPipeClosed&) {
    throw;
  } catch (const EWriteError& e) {
    throw EWriteError(e.reason().empty() ? target.path : target.path + ": " + e.reason());
  }
}

// Has `produce` write into `file`, which must then hold exactly `size` bytes.
void Produce(File& file, const Target& target, std::uint64_t size,
             const std::function<void(ByteWriter&)>& produce) {
  NamingTheTarget(target, [&] {
    produce(file);
    if (file.written() != size) throw EWriteError();
  });
}

// Copies what is left to read of `from` into `to`.
void Copy(File& from, File& to) {
  std::vector<char> buffer(std::size_t{256} << 10);
  while (const std::size_t got = from.Read(buffer.data(), buffer.size())) {
    to.Write(std::string_view(buffer.data(), got));
  }
}

// A device, a FIFO or one of the program's own streams: nothing to replace,
// the bytes go straight through.
void WriteThrough(System& system, const Target& target, std::uint64_t size,
                  const std::function<void(ByteWriter&)>& produce) {
  const std::unique_ptr<File> stream = system.OpenStream(target);
  Produce(*stream, target, size, produce);
  NamingTheTarget(target, [&] { stream->Close(); });
}

// The bytes go to a new file beside the target, which takes the old file's
// properties and then its place. False, with nothing left behind and nothing
// changed, when an existing file must be written in place instead: its
// folder takes no new file or no rename, or the new file could not be given
// what the old one carries.
bool ReplaceBeside(System& system, const Target& target, std::uint64_t size,
                   const std::function<void(ByteWriter&)>& produce) {
  const bool existing = target.kind == Target::Kind::kFile;
  // True when the route gives way; raises when writing in place cannot help.
  const auto givesWay = [&](const Step& step) {
    if (step.done) return false;
    if (existing && step.inPlaceMayHelp) return true;
    throw EFCreateError(target.path, step.reason);
  };
  MadeFile temp(system);
  if (givesWay(system.CreateTemporary(target, temp.file, temp.path))) return false;
  if (existing && givesWay(system.CarryOver(target, *temp.file))) return false;
  Produce(*temp.file, target, size, produce);
  if (existing && givesWay(system.FinishCarryOver(target, *temp.file))) return false;
  // The bytes reach the disk before the replacement: a power loss after a
  // save that returned finds the new file whole, never a name on a file of
  // zeros. A failure up to the replacement leaves the old file as it was.
  NamingTheTarget(target, [&] {
    temp.file->Sync();
    temp.file->Close();
  });
  if (givesWay(system.Replace(temp.path, target))) return false;
  temp.kept = true;
  system.SyncFolder(target);
  return true;
}

// The file itself is rewritten. Its old content is first copied aside, so
// that a write that fails part way can put it back; the copy goes once the
// new content is on the disk.
void WriteInPlace(System& system, const Target& target, std::uint64_t size,
                  const std::function<void(ByteWriter&)>& produce) {
  MadeFile recovery(system);
  try {
    recovery.file = system.CreateRecoveryCopy(target, recovery.path);
    const std::unique_ptr<File> old = system.OpenToRead(target.file);
    Copy(*old, *recovery.file);
    recovery.file->Sync();
    recovery.file->Close();
  } catch (const Exception& e) {
    const std::string reason = ReasonOf(e).empty() ? e.what() : ReasonOf(e);
    throw EFCreateError(target.path, "no copy of its content could be kept: " + reason);
  }

  const std::unique_ptr<File> file = system.OpenInPlace(target);
  try {
    file->Empty();
    Produce(*file, target, size, produce);
    NamingTheTarget(target, [&] {
      file->Sync();
      file->Close();
    });
  } catch (const std::exception& e) {
    bool restored = false;
    try {
      const std::unique_ptr<File> copy = system.OpenToRead(recovery.path);
      file->Empty();
      Copy(*copy, *file);
      file->Sync();
      file->Close();
      restored = true;
    } catch (const Exception&) {
      // Said below: the copy stays where it is.
    }
    recovery.kept = !restored;
    const std::string note = restored ? "the old content is back in place"
                                      : "the old content is kept in " + recovery.path;
    if (const auto* failed = dynamic_cast<const EWriteError*>(&e)) {
      throw EWriteError(failed->reason() + "; " + note);
    }
    if (restored) throw;
    throw EWriteError(target.path + ": " + MessageOf(e) + "; " + note);
  }
  // The copy is removed before the file is let go: while the file is open,
  // the signals that would end the program wait (the POSIX half holds them).
  system.Remove(recovery.path);
  recovery.path.clear();
}

}  // namespace

std::string TemporaryNameFor(std::string_view name) {
  return "." + std::string(NameKept(name)) + std::string(kTag) + RandomLetters();
}

bool IsTemporaryNameFor(std::string_view entry, std::string_view name) {
  const std::string stem = "." + std::string(NameKept(name)) + std::string(kTag);
  return entry.size() == stem.size() + kRandomLetters && entry.starts_with(stem);
}

std::string RecoveryNameFor(std::string_view name) {
  return "." + std::string(NameKept(name)) + std::string(kRecoveryTag) + RandomLetters();
}

void Save(System& system, const std::string& path, std::uint64_t size,
          const std::function<void(ByteWriter&)>& produce) {
  const Target target = system.Look(path);
  if (target.kind == Target::Kind::kStream) return WriteThrough(system, target, size, produce);
  // A killed save may have left its temporary file whether or not the
  // file it was for existed then, or exists now.
  system.RemoveLeftovers(target);
  // A file that other names link to would part from them at a rename.
  if (!target.shared && ReplaceBeside(system, target, size, produce)) return;
  WriteInPlace(system, target, size, produce);
}

}  // namespace save

void WriteFileAtomically(const std::string& path, std::uint64_t size,
                         const std::function<void(ByteWriter&)>& produce) {
  save::Save(save::SystemSteps(), path, size, produce);
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  WriteFileAtomically(path, bytes.size(), [bytes](ByteWriter& out) { out.Write(bytes); });
}

}  // namespace cubegen
