// The steps of a save on POSIX systems.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "platform/descriptor_posix.h"
#include "platform/path.h"
#include "platform/safe_file.h"
#include "platform/safe_file_steps.h"
#include "platform/system_reason.h"

namespace cubegen {
namespace save {
namespace {

// The kernel's own limit on a chain of symlinks.
constexpr int kMaxLinks = 40;

// The signals that end a program and after which a save must leave nothing.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The files a save has made and not yet removed or kept, for the signal
// handler, which may call nothing but unlink: paths copied in advance into
// slots of their own. A save makes one at a time (its temporary file, or
// its recovery copy); a second slot leaves room to spare.
struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX];
};
std::array<Slot, 2> madeFiles;
static_assert(std::atomic<bool>::is_always_lock_free);

void Register(const std::string& path) {
  for (Slot& slot : madeFiles) {
    if (slot.used.load() || path.size() >= sizeof slot.path) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.used.store(true);
    return;
  }
}

void Unregister(const std::string& path) {
  for (Slot& slot : madeFiles) {
    if (slot.used.load() && path == slot.path) slot.used.store(false);
  }
}

std::string Reason() { return SystemReason(errno); }

// Whether a lock failed because the file system takes none, rather than
// because another holds it.
bool NoLocksHere(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

// A file open on a descriptor.
class FdFile : public File {
 public:
  explicit FdFile(int fd) : fd_(fd) {}
  ~FdFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  FdFile(const FdFile&) = delete;
  FdFile& operator=(const FdFile&) = delete;

  int fd() const { return fd_; }

  std::size_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw EWriteError(Reason());
    }
  }
  void Rewind() override {
    if (::lseek(fd_, 0, SEEK_SET) != 0) throw EWriteError(Reason());
  }
  void Sync() override {
    if (::fsync(fd_) != 0) throw EWriteError(Reason());
  }
  void Close() override {
    if (fd_ < 0) return;
    // Some file systems report a failed write only here.
    if (::close(std::exchange(fd_, -1)) != 0) throw EWriteError(Reason());
  }

 protected:
  std::size_t Put(std::string_view bytes) override { return WriteSome(fd_, bytes); }
  void Truncate() override {
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) throw EWriteError(Reason());
  }

 private:
  int fd_;
};

// One of the program's own streams, which the save writes but never closes.
class OwnStreamFile : public FdFile {
 public:
  explicit OwnStreamFile(int fd) : FdFile(::dup(fd)) {}
};

// A FIFO or a device opened without waiting, written with a bound: a write
// that makes no progress for `patience` fails, and so does one that a
// signal interrupts, which the window then answers by ending.
class PatientFile : public FdFile {
 public:
  PatientFile(int fd, std::chrono::milliseconds patience) : FdFile(fd), patience_(patience) {}

 protected:
  std::size_t Put(std::string_view bytes) override {
    for (;;) {
      const ssize_t put = ::write(fd(), bytes.data(), bytes.size());
      if (put > 0) return static_cast<std::size_t>(put);
      if (put == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return WriteSome(fd(), bytes);
      pollfd ready = {fd(), POLLOUT, 0};
      const int polled = ::poll(&ready, 1, static_cast<int>(patience_.count()));
      if (polled < 0) throw EWriteError(Reason());
      if (polled == 0) {
        const auto ms = patience_.count();
        throw EWriteError("nothing could be written for " + (ms % 1000 == 0
                                                                 ? std::to_string(ms / 1000) + " s"
                                                                 : std::to_string(ms) + " ms"));
      }
    }
  }

 private:
  std::chrono::milliseconds patience_;
};

// Holds the signals that end a program for as long as it lives.
class SignalsHeld : public HeldSignals {
 public:
  SignalsHeld() {
    sigset_t held;
    ::sigemptyset(&held);
    for (const int signal : kEndingSignals) ::sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() override { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// The descriptor of one of the program's own open streams that `path`
// names (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N), or -1.
// Opening such a path anew would reopen the file behind the stream from its
// start, truncating what the shell already wrote there.
int OwnStream(const std::string& path) {
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  const std::string ownProc = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (const std::string_view prefix :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
        std::string_view(ownProc)}) {
    if (!path.starts_with(prefix)) continue;
    const std::string number = path.substr(prefix.size());
    if (number.empty() || number.size() > 9 ||
        number.find_first_not_of("0123456789") != std::string::npos) {
      return -1;
    }
    return std::atoi(number.c_str());
  }
  return -1;
}

// What a symlink holds, or "" when it cannot be read.
std::string ReadLink(const std::string& path) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t got = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (got < 0) return {};
    if (static_cast<std::size_t>(got) < buffer.size()) return std::string(buffer.data(), got);
    buffer.resize(buffer.size() * 2);
  }
}

// Where the symlink at `link` points, counted from its own folder.
std::string LinkDestination(const std::string& link) {
  const std::string dest = ReadLink(link);
  if (dest.empty()) return {};
  return dest.front() == '/' ? dest : JoinPath(ParentFolder(link), dest);
}

// The path of the file open on `fd` as the kernel names it.
std::string KernelPath(int fd, const std::string& otherwise) {
  std::string path = ReadLink("/proc/self/fd/" + std::to_string(fd));
  if (!path.empty() && path.front() == '/') return path;
  // No /proc: the C library resolves the links by itself.
  char* resolved = ::realpath(otherwise.c_str(), nullptr);
  path = resolved ? resolved : otherwise;
  std::free(resolved);
  return path;
}

// The kernel's fs.protected_regular: 0, or 1 (sticky folders anyone may
// write), or 2 (also those their group may write).
int ProtectedRegular() {
  std::ifstream setting("/proc/sys/fs/protected_regular");
  int level = 0;
  return setting >> level ? level : 0;
}

// Whether the kernel refuses a file in `folder` to an open that may create
// it, as the shell's `>` opens: another user's file in a sticky folder that
// others may write, unless the folder's owner owns it.
bool ProtectedInStickyFolder(const struct stat& file, const struct stat& folder) {
  if ((folder.st_mode & S_ISVTX) == 0 || file.st_uid == ::geteuid() ||
      file.st_uid == folder.st_uid) {
    return false;
  }
  const int level = ProtectedRegular();
  return (level >= 1 && (folder.st_mode & S_IWOTH)) || (level >= 2 && (folder.st_mode & S_IWGRP));
}

// Whether creating or renaming in a folder was refused for a reason that
// writing the file in place may not meet: a folder the user may not write,
// a sticky folder, a file mounted on its own.
bool InPlaceMayHelp(int error) {
  return error == EACCES || error == EPERM || error == EBUSY || error == EXDEV || error == EROFS;
}

// The names of the extended attributes of a file, by `list` (llistxattr or
// flistxattr); false with errno set when they cannot be listed.
template <class List>
bool AttributeNames(List&& list, std::vector<std::string>& names) {
  std::vector<char> buffer(1024);
  ssize_t length;
  while ((length = list(buffer.data(), buffer.size())) < 0 && errno == ERANGE) {
    buffer.resize(buffer.size() * 4);
  }
  if (length < 0) return false;
  for (const char* name = buffer.data(); name < buffer.data() + length;
       name += std::strlen(name) + 1) {
    names.emplace_back(name);
  }
  return true;
}

class PosixSteps : public System {
 public:
  Target Look(const std::string& path) override {
    Target target;
    target.path = target.file = path;
    // The program's own streams, by name, link by link: a link to
    // /dev/stdout is the stream, not the file behind it.
    std::string named = path;
    for (int links = 0; links < kMaxLinks && !named.empty(); ++links) {
      if ((target.stream = OwnStream(named)) >= 0) {
        if (::fcntl(target.stream, F_GETFL) < 0) throw EFCreateError(path, Reason());
        target.kind = Target::Kind::kStream;
        return target;
      }
      struct stat status;
      if (::lstat(named.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
      named = LinkDestination(named);
    }
    // The file as the kernel's own open reaches it: a link it refuses to
    // follow (on a mount that follows none, another user's link in a sticky
    // folder) is refused with the kernel's reason, as the shell's `>` is.
    for (int links = 0;; ++links) {
      const int fd = ::open(target.file.c_str(), O_PATH | O_CLOEXEC);
      if (fd >= 0) {
        Describe(fd, target);
        ::close(fd);
        return target;
      }
      // Anything but nothing there: a symlink loop, a file in the place of
      // a folder, a folder that may not be searched.
      if (errno != ENOENT) throw EFCreateError(path, Reason());
      // A missing file is created; a missing folder shows when nothing can
      // be created in it. A dangling link, which the kernel followed to
      // nothing, creates the file it names.
      struct stat status;
      if (::lstat(target.file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
      if (links == kMaxLinks) throw EFCreateError(path, SystemReason(ELOOP));
      target.file = LinkDestination(target.file);
      if (target.file.empty()) throw EFCreateError(path, Reason());
    }
  }

  Identity Identify(const std::string& path) override {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return {};
    return {true, static_cast<std::uint64_t>(status.st_dev),
            static_cast<std::uint64_t>(status.st_ino)};
  }

  std::string Words(Refusal refusal) override {
    switch (refusal) {
      case Refusal::kNoName:
        return SystemReason(ENOENT);
      case Refusal::kFolder:
        return SystemReason(EISDIR);
      case Refusal::kNoWriteBit:
        return SystemReason(EACCES);
      case Refusal::kNotRegular:
        break;
    }
    return kNotRegularFile;
  }

  std::unique_ptr<File> OpenStream(const Target& target,
                                   std::chrono::milliseconds patience) override {
    if (target.stream >= 0) {
      auto own = std::make_unique<OwnStreamFile>(target.stream);
      if (own->fd() < 0) throw EFCreateError(target.path, Reason());
      return own;
    }
    if (patience.count() == 0) {
      // As the shell opens it: a FIFO waits here for its reader.
      int fd;
      while ((fd = ::open(target.file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC)) < 0 &&
             errno == EINTR) {
      }
      if (fd < 0) throw EFCreateError(target.path, Reason());
      return std::make_unique<FdFile>(fd);
    }
    // Without waiting: a FIFO with no reader is refused at once.
    const int fd = ::open(target.file.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw EFCreateError(target.path, Reason());
    return std::make_unique<PatientFile>(fd, patience);
  }

  Step Create(const std::string& path, Made made, std::unique_ptr<File>& file) override {
    // Made and made known to the handler as one step.
    const SignalsHeld held;
    // With O_EXCL rather than by mkstemp so that the kernel applies the
    // umask (and a folder's default ACL) to a new file's mode: the
    // process-wide umask is never read or changed, which would race with
    // other threads of the window. The copy of an existing file starts
    // private and gets the old file's bits once written.
    const mode_t mode = made == Made::kNewFile ? 0666 : 0600;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) return Step::Taken();
      return Step::Failed(Reason(), InPlaceMayHelp(errno));
    }
    auto made_file = std::make_unique<FdFile>(fd);
    // Locked for as long as it exists. A save that swept leftovers between
    // the creation and the lock may have removed it: then another name.
    int locked;
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    made_file->locked = locked == 0;
    if (!made_file->locked && !NoLocksHere(errno)) {
      const Step failed = Step::Failed(Reason(), false);
      ::unlink(path.c_str());
      return failed;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || status.st_nlink == 0) return Step::Taken();
    Register(path);
    file = std::move(made_file);
    return Step::Done();
  }

  bool MakePrivateFolder(const std::string& path) override {
    struct stat status;
    return ::mkdir(path.c_str(), 0700) == 0 ||
           (errno == EEXIST && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
  }

  void RemoveLeftovers(const Target& target) override {
    ForEachUnheld(target, IsTemporaryNameFor, [](const std::string& path) {
      ::unlink(path.c_str());
      return true;
    });
  }

  std::string LeftoverCopy(const Target& target) override {
    std::string found;
    ForEachUnheld(target, IsRecoveryNameFor, [&](const std::string& path) {
      found = path;
      return false;
    });
    return found;
  }

  Step CarryOver(const Target& target, File& temp) override {
    const int fd = static_cast<FdFile&>(temp).fd();
    // Owner and group exactly, whatever the saver's own group or the
    // folder's set-group-ID bit gave the new file. Owner first: only root
    // may give a file away, and a user may give it only to a group of their own.
    struct stat now;
    if (::fstat(fd, &now) != 0) return Step::Failed(Reason(), true);
    if ((now.st_uid != target.owner || now.st_gid != target.group) &&
        ::fchown(fd, target.owner, target.group) != 0) {
      return Step::Failed(Reason(), true);
    }
    // Every extended attribute, the ACL (system.posix_acl_access) among
    // them: copied as an attribute it keeps its exact entries and mask.
    std::vector<std::string> old;
    if (!AttributeNames(
            [&](char* b, std::size_t n) { return ::llistxattr(target.file.c_str(), b, n); }, old)) {
      // A file system without attributes has none to lose.
      if (errno != ENOTSUP) return Step::Failed(Reason(), true);
    }
    std::vector<char> value(256);
    for (const std::string& name : old) {
      ssize_t size;
      while ((size = ::lgetxattr(target.file.c_str(), name.c_str(), value.data(), value.size())) <
                 0 &&
             errno == ERANGE) {
        value.resize(value.size() * 4);
      }
      if (size < 0 || ::fsetxattr(fd, name.c_str(), value.data(), size, 0) != 0) {
        return Step::Failed(Reason(), true);
      }
    }
    // What the folder gave the new file and the old one lacked (the ACL of
    // a folder's default ACL) comes off: no one gains a right by a save.
    std::vector<std::string> given;
    if (!AttributeNames([&](char* b, std::size_t n) { return ::flistxattr(fd, b, n); }, given)) {
      return errno == ENOTSUP ? Step::Done() : Step::Failed(Reason(), true);
    }
    for (const std::string& name : given) {
      if (std::find(old.begin(), old.end(), name) == old.end() &&
          ::fremovexattr(fd, name.c_str()) != 0) {
        return Step::Failed(Reason(), true);
      }
    }
    // The mode now, so that a file whose bits cannot be set gives way
    // before its bytes are written.
    return FinishCarryOver(target, temp);
  }

  Step FinishCarryOver(const Target& target, File& temp) override {
    // The kernel clears the set-user-ID and set-group-ID bits of a file that
    // a user other than root writes to, so the bits go on after the bytes.
    if (::fchmod(static_cast<FdFile&>(temp).fd(), target.mode) != 0) {
      return Step::Failed(Reason(), true);
    }
    return Step::Done();
  }

  Step Replace(File&, const std::string& tempPath, const Target& target) override {
    // Renamed while still open and locked: no sweep can take it for a
    // killed save's leftover meanwhile.
    if (::rename(tempPath.c_str(), target.file.c_str()) != 0) {
      return Step::Failed(Reason(), InPlaceMayHelp(errno));
    }
    return Step::Done();
  }

  // The save has already happened for every reader and cannot be taken
  // back: a folder the system cannot sync (some network and virtual file
  // systems refuse) leaves the rename to the system's own write-back, and a
  // power loss then finds the old file or the new one, both whole.
  void SyncFolder(const Target& target) override {
    const int fd = ::open(ParentFolder(target.file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
  }

  std::string Remove(const std::string& path) override {
    const bool removed = ::unlink(path.c_str()) == 0;
    const std::string reason = removed ? std::string() : Reason();
    Unregister(path);
    return reason;
  }

  void Keep(const std::string& path) override { Unregister(path); }

  std::unique_ptr<File> OpenInPlace(const Target& target) override {
    const int fd = ::open(target.file.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) throw EFCreateError(target.path, Reason());
    return std::make_unique<FdFile>(fd);
  }

  Step Lock(File& file, std::chrono::milliseconds patience) override {
    const int fd = static_cast<FdFile&>(file).fd();
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        file.locked = true;
        return Step::Done();
      }
      if (NoLocksHere(errno)) return Step::Done();
      if (errno != EWOULDBLOCK && errno != EINTR) return Step::Failed(Reason(), false);
      if (std::chrono::steady_clock::now() >= until) {
        return Step::Failed("another save of it is under way", false);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::unique_ptr<HeldSignals> HoldSignals() override { return std::make_unique<SignalsHeld>(); }

  std::unique_ptr<File> OpenToRead(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw EFOpenError(path, Reason());
    return std::make_unique<FdFile>(fd);
  }

 private:
  // What the descriptor `fd` (opened by O_PATH) tells of the target.
  static void Describe(int fd, Target& target) {
    struct stat status;
    if (::fstat(fd, &status) != 0) throw EFCreateError(target.path, Reason());
    target.file = KernelPath(fd, target.file);
    if (S_ISDIR(status.st_mode)) {
      target.kind = Target::Kind::kFolder;
    } else if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) {
      target.kind = Target::Kind::kStream;
    } else if (!S_ISREG(status.st_mode)) {
      target.kind = Target::Kind::kOther;
    } else {
      target.kind = Target::Kind::kFile;
      target.noWriteBit = (status.st_mode & 0222) == 0;
      struct stat folder;
      if (::faccessat(AT_FDCWD, target.file.c_str(), W_OK, AT_EACCESS) != 0) {
        target.systemRefuses = Reason();
      } else if (::stat(ParentFolder(target.file).c_str(), &folder) == 0 &&
                 ProtectedInStickyFolder(status, folder)) {
        target.systemRefuses = SystemReason(EACCES);
      }
      target.shared = status.st_nlink > 1;
      target.identity = {true, static_cast<std::uint64_t>(status.st_dev),
                         static_cast<std::uint64_t>(status.st_ino)};
      target.mode = status.st_mode & 07777;
      target.owner = status.st_uid;
      target.group = status.st_gid;
    }
  }

  // Calls `found` with each file beside the target whose name `isFor` takes
  // for one of the target's and that no save holds, until it returns false.
  template <class Found>
  static void ForEachUnheld(const Target& target, bool (*isFor)(std::string_view, std::string_view),
                            Found&& found) {
    const std::string folder = ParentFolder(target.file);
    const std::string_view name = FileNameOf(target.file);
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) return;
    bool more = true;
    while (const dirent* entry = more ? ::readdir(entries) : nullptr) {
      if (!isFor(entry->d_name, name)) continue;
      const std::string path = JoinPath(folder, entry->d_name);
      const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) continue;
      // A save that still has it holds its lock; a killed one held none.
      // The name must still be the file locked: another save may have
      // removed it and made a new one under the same name meanwhile.
      struct stat locked, named;
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 &&
          ::lstat(path.c_str(), &named) == 0 && S_ISREG(locked.st_mode) &&
          locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
        more = found(path);
      }
      ::close(fd);
    }
    ::closedir(entries);
  }
};

// Removes the file the save under way made, then ends the program by the
// signal, as it would have ended without this handler.
void RemoveAndEnd(int signal) {
  for (Slot& slot : madeFiles) {
    if (slot.used.load()) ::unlink(slot.path);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

System& SystemSteps() {
  static PosixSteps steps;
  return steps;
}

}  // namespace save

void RemoveTemporaryFileOnSignals() {
  for (const int signal : save::kEndingSignals) {
    struct sigaction action = {};
    if (::sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
    action.sa_handler = save::RemoveAndEnd;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace cubegen
