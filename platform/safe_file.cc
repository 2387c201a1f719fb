// The save: which route a target takes, what is refused and why, and the
// order of the steps, for every system. The steps themselves are the system
// halves'.

#include "platform/safe_file.h"

#include <random>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "platform/folders.h"
#include "platform/path.h"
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
// Names tried before a folder full of taken names is given up.
constexpr int kNamesTried = 100;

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

bool IsNameFor(std::string_view entry, std::string_view name, std::string_view tag) {
  const std::string stem = "." + std::string(NameKept(name)) + std::string(tag);
  return entry.size() == stem.size() + kRandomLetters && entry.starts_with(stem);
}

// Keeps a file the save made (a temporary file, a recovery copy) only as
// long as it is needed: unless kept, it is closed and removed when the
// route that made it ends, however it ends.
struct MadeFile {
  explicit MadeFile(System& system) : system(system) {}
  ~MadeFile() {
    CloseQuietly();
    if (path.empty()) return;
    if (kept) {
      system.Keep(path);
    } else {
      system.Remove(path);
    }
  }
  MadeFile(const MadeFile&) = delete;
  MadeFile& operator=(const MadeFile&) = delete;

  void CloseQuietly() {
    if (!file) return;
    try {
      file->Close();
    } catch (const Exception&) {
      // The file goes anyway; the failure that matters was reported.
    }
  }

  System& system;
  std::unique_ptr<File> file;
  std::string path;
  bool kept = false;
};

// Creates a file for `name` in `folder` under a fresh name, another one
// while a name is taken: the one loop every file a save makes goes through.
Step CreateUnique(System& system, std::string_view folder, std::string_view name, Made made,
                  MadeFile& into) {
  for (int attempt = 0; attempt < kNamesTried; ++attempt) {
    const std::string candidate =
        JoinPath(folder, made == Made::kCopy ? RecoveryNameFor(name) : TemporaryNameFor(name));
    const Step step = system.Create(candidate, made, into.file);
    if (step.done) into.path = candidate;
    if (!step.nameTaken) return step;
  }
  return Step::Failed("every name tried is taken", false);
}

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
    const std::string file = ShownPath(target.path);
    throw EWriteError(e.reason().empty() ? file : file + ": " + e.reason());
  }
}

// Has `produce` write into `file`, which must then hold exactly `size` bytes.
void Produce(File& file, std::uint64_t size, const RepeatableProducer& produce) {
  produce(file);
  if (file.written() != size) throw EWriteError();
}

// Copies what is left to read of `from` into `to`.
void Copy(File& from, File& to) {
  std::vector<char> buffer(std::size_t{256} << 10);
  while (const std::size_t got = from.Read(buffer.data(), buffer.size())) {
    to.Write(std::string_view(buffer.data(), got));
  }
}

// `-o NUL`, the way to throw a script away on Windows, is the one device
// name a save takes.
bool IsDiscardIdiom(std::string_view path) {
  if (path.size() != 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if ((path[i] & ~0x20) != "NUL"[i]) return false;
  }
  return true;
}

// What the save finds at `path`, or why it writes nothing there.
Target Judge(System& system, const std::string& path, const SaveRules& rules) {
  // A path without a name: nothing at all, or a folder ("out/").
  if (FileNameOf(path).empty()) {
    throw EFCreateError(path, system.Words(path.empty() ? Refusal::kNoName : Refusal::kFolder));
  }
  const Target target = system.Look(path);
  const auto refuse = [&](const std::string& reason) { throw EFCreateError(path, reason); };
  // The script would go to the device, and no file would be made.
  if (target.deviceName && !IsDiscardIdiom(path)) refuse("the name is that of a device");
  // The system would save under another name than the one asked for.
  if (target.endingDropped) refuse("a name cannot end in a dot or a space");
  if (target.kind == Target::Kind::kFolder) refuse(system.Words(Refusal::kFolder));
  // A disk or a socket is no place for a script.
  if (target.kind == Target::Kind::kOther) refuse(system.Words(Refusal::kNotRegular));
  // A file without any write bit is refused even for root, whom the system
  // would let write it: the user marked it as not to be changed.
  if (target.noWriteBit) refuse(system.Words(Refusal::kNoWriteBit));
  if (!target.systemRefuses.empty()) refuse(target.systemRefuses);
  if (target.kind == Target::Kind::kFile) {
    for (const auto& [template_path, name] : rules.templates) {
      if (target.identity.known && system.Identify(template_path) == target.identity) {
        refuse("it is the template " + name + " that the script is made from");
      }
    }
    // The old content may be all that is left of what a save cut short
    // wrote over: the user decides what becomes of it.
    if (const std::string copy = system.LeftoverCopy(target); !copy.empty()) {
      refuse("a save of it was cut short, and its old content is kept in " + ShownPath(copy) +
             "; remove that copy to save it again");
    }
  }
  return target;
}

// A device, a FIFO or one of the program's own streams: nothing to replace,
// the bytes go straight through.
void WriteThrough(System& system, const Target& target, std::uint64_t size,
                  const RepeatableProducer& produce, const SaveRules& rules) {
  const std::unique_ptr<File> stream = system.OpenStream(target, rules.streamPatience);
  NamingTheTarget(target, [&] {
    Produce(*stream, size, produce);
    stream->Close();
  });
}

// The bytes go to a new file beside the target, which takes the old file's
// properties and then its place. False, with nothing left behind and nothing
// changed, when an existing file must be written in place instead: its
// folder takes no new file or no rename, or the new file could not be given
// what the old one carries.
bool ReplaceBeside(System& system, const Target& target, std::uint64_t size,
                   const RepeatableProducer& produce) {
  const bool existing = target.kind == Target::Kind::kFile;
  // True when the route gives way; raises when writing in place cannot help.
  const auto givesWay = [&](const Step& step) {
    if (step.done) return false;
    if (existing && step.inPlaceMayHelp) return true;
    throw EFCreateError(target.path, step.reason);
  };
  const std::string folder = ParentFolder(target.file);
  MadeFile temp(system);
  Step created = CreateUnique(system, folder, FileNameOf(target.file),
                              existing ? Made::kReplacing : Made::kNewFile, temp);
  // The folder is the obstacle: missing, or closed to the user.
  if (!created.done) created.reason = ShownPath(folder) + ": " + created.reason;
  if (givesWay(created)) return false;
  // Only a lock tells a live save's temporary file from a killed one's:
  // where the file system takes none, nothing is swept.
  if (temp.file->locked) system.RemoveLeftovers(target);
  if (existing && givesWay(system.CarryOver(target, *temp.file))) return false;
  NamingTheTarget(target, [&] { Produce(*temp.file, size, produce); });
  if (existing && givesWay(system.FinishCarryOver(target, *temp.file))) return false;
  // The bytes reach the disk before the replacement: a power loss after a
  // save that returned finds the new file whole, never a name on a file of
  // zeros. A failure up to the replacement leaves the old file as it was.
  NamingTheTarget(target, [&] { temp.file->Sync(); });
  if (givesWay(system.Replace(*temp.file, temp.path, target))) return false;
  temp.kept = true;
  system.SyncFolder(target);
  return true;
}

// Makes `copy` a synced copy of the target's content: beside the file,
// where whoever finds the file finds it, else in the user's cache folder.
void KeepOldContent(System& system, const Target& target, MadeFile& copy) {
  const std::string_view name = FileNameOf(target.file);
  std::string why;  // each folder tried, and why it took no copy
  const auto tryIn = [&](const std::string& folder) {
    const Step step = CreateUnique(system, folder, name, Made::kCopy, copy);
    if (!step.done) why += (why.empty() ? "" : "; ") + ShownPath(folder) + ": " + step.reason;
    return step.done;
  };
  if (!tryIn(ParentFolder(target.file))) {
    const std::string base = UserCacheFolder();
    const std::string folder = base.empty() ? base : JoinPath(base, "cubegen");
    if (base.empty()) {
      why += "; the user has no cache folder (no home folder is set)";
    } else if (!system.MakePrivateFolder(base) || !system.MakePrivateFolder(folder)) {
      why += "; " + ShownPath(folder) + ": the folder cannot be made";
    } else {
      tryIn(folder);
    }
  }
  if (!copy.file) throw EFCreateError(target.path, "no copy of its content could be kept: " + why);
  try {
    Copy(*system.OpenToRead(target.file), *copy.file);
    copy.file->Sync();
  } catch (const Exception& e) {
    throw EFCreateError(target.path, "no copy of its content could be kept in " +
                                         ShownPath(copy.path) + ": " +
                                         (e.reason().empty() ? e.what() : e.reason()));
  }
}

// The file itself is rewritten, one save at a time. Its old content is
// first copied aside, so that a write that fails part way can put it back;
// the copy goes once the new content is on the disk.
void WriteInPlace(System& system, const Target& target, std::uint64_t size,
                  const RepeatableProducer& produce, const SaveRules& rules) {
  const std::unique_ptr<File> file = system.OpenInPlace(target);
  if (const Step locked = system.Lock(*file, rules.lockPatience); !locked.done) {
    throw EFCreateError(target.path, locked.reason);
  }
  if (file->locked) system.RemoveLeftovers(target);
  MadeFile copy(system);
  KeepOldContent(system, target, copy);

  // From the first byte written to the last sync no signal cuts the save
  // short: the file ends whole, new or put back as it was.
  const std::unique_ptr<HeldSignals> held = system.HoldSignals();
  bool synced = false;
  try {
    NamingTheTarget(target, [&] {
      file->Empty();
      Produce(*file, size, produce);
      file->Sync();
      synced = true;
      file->Close();
    });
  } catch (const std::exception& e) {
    // A close that fails after the sync leaves the new content in place.
    bool restored = false;
    if (!synced) {
      try {
        copy.file->Rewind();
        file->Empty();
        Copy(*copy.file, *file);
        file->Sync();
        file->Close();
        restored = true;
      } catch (const Exception&) {
        // Said below: the copy stays where it is.
      }
    }
    const std::string kept = "the old content is kept in " + ShownPath(copy.path);
    const std::string note = restored ? "the old content is back in place"
                             : synced ? "the file holds the new content; " + kept
                                      : kept;
    if (!restored) {
      // Forgotten by the signal handler while the signals still wait.
      copy.CloseQuietly();
      system.Keep(copy.path);
      copy.path.clear();
    }
    if (const auto* failed = dynamic_cast<const EWriteError*>(&e)) {
      throw EWriteError(failed->reason() + "; " + note);
    }
    if (restored) throw;
    throw EWriteError(ShownPath(target.path) + ": " + MessageOf(e) + "; " + note);
  }
  // The copy goes while the signals still wait: none can end the program
  // with the copy left behind. It is removed while still open and locked,
  // so that no other save takes it for a cut-short save's meanwhile.
  const std::string removed = system.Remove(std::exchange(copy.path, {}));
  copy.CloseQuietly();
  if (!removed.empty()) {
    throw EWriteError(ShownPath(target.path) +
                      ": the script is saved, but the copy of its old "
                      "content could not be removed: " +
                      removed);
  }
}

}  // namespace

std::string TemporaryNameFor(std::string_view name) {
  return "." + std::string(NameKept(name)) + std::string(kTag) + RandomLetters();
}

bool IsTemporaryNameFor(std::string_view entry, std::string_view name) {
  return IsNameFor(entry, name, kTag);
}

std::string RecoveryNameFor(std::string_view name) {
  return "." + std::string(NameKept(name)) + std::string(kRecoveryTag) + RandomLetters();
}

bool IsRecoveryNameFor(std::string_view entry, std::string_view name) {
  return IsNameFor(entry, name, kRecoveryTag);
}

void Save(System& system, const std::string& path, std::uint64_t size,
          const RepeatableProducer& produce, const SaveRules& rules) {
  const Target target = Judge(system, path, rules);
  if (target.kind == Target::Kind::kStream) {
    return WriteThrough(system, target, size, produce, rules);
  }
  // A file that other names link to would part from them at a rename.
  if (!target.shared && ReplaceBeside(system, target, size, produce)) return;
  WriteInPlace(system, target, size, produce, rules);
}

}  // namespace save

std::vector<std::pair<std::string, std::string>> TemplatesNotToWriteOver(
    const std::vector<std::string>& paths) {
  std::vector<std::pair<std::string, std::string>> templates;
  for (const std::string& path : paths) templates.emplace_back(path, FileNameOf(path));
  return templates;
}

void WriteFileAtomically(const std::string& path, std::uint64_t size,
                         const RepeatableProducer& produce, const SaveRules& rules) {
  save::Save(save::SystemSteps(), path, size, produce, rules);
}

void WriteFileAtomically(const std::string& path, std::string_view bytes, const SaveRules& rules) {
  WriteFileAtomically(
      path, bytes.size(), [bytes](ByteWriter& out) { out.Write(bytes); }, rules);
}

}  // namespace cubegen
