// The steps of a save on POSIX systems.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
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

// The temporary file being written now, for the signal handler: a path
// prepared in advance, since the handler may call nothing but unlink.
std::atomic<const char*> writingNow{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

std::string Reason() { return SystemReason(errno); }

// A file open on a descriptor.
class FdFile : public File {
 public:
  FdFile(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FdFile() override {
    if (owned_ && fd_ >= 0) ::close(fd_);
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
  void Sync() override {
    if (::fsync(fd_) != 0) throw EWriteError(Reason());
  }
  void Close() override {
    if (!owned_ || fd_ < 0) return;
    // Some file systems report a failed write only here.
    if (::close(std::exchange(fd_, -1)) != 0) throw EWriteError(Reason());
  }

 protected:
  std::size_t Put(std::string_view bytes) override {
    for (;;) {
      const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
      if (put > 0) return static_cast<std::size_t>(put);
      if (put < 0 && errno == EINTR) continue;
      if (put < 0 && errno == EPIPE) throw EPipeClosed(Reason());
      // A short write comes back for the rest, which then fails with the
      // reason (ENOSPC, EFBIG); no progress at all would loop forever.
      throw EWriteError(put < 0 ? Reason() : std::string());
    }
  }
  void Truncate() override {
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) throw EWriteError(Reason());
  }

 private:
  int fd_;
  bool owned_;
};

// A temporary file: its path is where a signal that ends the program finds it.
class TemporaryFd : public FdFile {
 public:
  TemporaryFd(int fd, std::string path) : FdFile(fd, true), path_(std::move(path)) {
    writingNow.store(path_.c_str());
  }
  ~TemporaryFd() override { writingNow.store(nullptr); }

 private:
  std::string path_;
};

// Holds the signals that end a program for as long as it lives: a step
// that must not be cut short by one (creating a temporary file and making
// it known to the handler; writing a file in place) runs under it.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    ::sigemptyset(&held);
    for (const int signal : kEndingSignals) ::sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;
};

// The target itself, written in place: no signal leaves it half written.
// The file closes after the signals are let through, whole: written and
// synced, or put back as it was.
class InPlaceFd : public FdFile {
 public:
  explicit InPlaceFd(int fd) : FdFile(fd, true) {}

 private:
  HeldSignals held_;
};

// The descriptor of one of the program's own open streams that `path`
// names (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N), or -1.
// Opening such a path anew would reopen the file behind the stream from its
// start, truncating what the shell already wrote there.
int OwnStream(const std::string& path) {
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  const std::string ownProc = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (const std::string_view prefix : {std::string_view("/dev/fd/"),
                                        std::string_view("/proc/self/fd/"),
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

// What a symlink holds, or "" with errno set when it cannot be read.
std::string ReadLink(const std::string& path) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t got = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (got < 0) return {};
    if (static_cast<std::size_t>(got) < buffer.size()) return std::string(buffer.data(), got);
    buffer.resize(buffer.size() * 2);
  }
}

// Whether creating or renaming in a folder was refused for a reason that
// writing the file in place may not meet: a folder the user may not write,
// a sticky folder, a file mounted on its own.
bool InPlaceMayHelp(int error) {
  return error == EACCES || error == EPERM || error == EBUSY || error == EXDEV;
}

// Creates a new file at `path`, only if nothing is there yet. Created with
// O_EXCL rather than by mkstemp so that the kernel applies the umask (and a
// folder's default ACL) to `mode`: the process-wide umask is never read or
// changed, which would race with other threads of the window.
int CreateNew(const std::string& path, mode_t mode) {
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}

// The user's cache folder for cubegen ($XDG_CACHE_HOME, else ~/.cache),
// created private when missing; "" when there is none.
std::string CacheFolder() {
  std::string base;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/') {
    base = cache;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    base = JoinPath(home, ".cache");
  } else {
    return {};
  }
  (void)::mkdir(base.c_str(), 0700);
  const std::string folder = JoinPath(base, "cubegen");
  (void)::mkdir(folder.c_str(), 0700);
  return folder;
}

class PosixSteps : public System {
 public:
  Target Look(const std::string& path) override {
    // A path without a name: nothing at all, or a folder ("out/").
    if (FileNameOf(path).empty()) {
      throw EFCreateError(path, SystemReason(path.empty() ? ENOENT : EISDIR));
    }
    Target target{path, path};
    struct stat status;
    for (int links = 0;; ++links) {
      if ((target.stream = OwnStream(target.file)) >= 0) {
        if (::fcntl(target.stream, F_GETFL) < 0) throw EFCreateError(path, Reason());
        target.kind = Target::Kind::kStream;
        return target;
      }
      if (::lstat(target.file.c_str(), &status) != 0) {
        // A missing file (or a dangling link's target) is created; a missing
        // folder shows when nothing can be created in it.
        if (errno == ENOENT) return target;
        throw EFCreateError(path, Reason());
      }
      if (!S_ISLNK(status.st_mode)) break;
      if (links == kMaxLinks) throw EFCreateError(path, SystemReason(ELOOP));
      const std::string dest = ReadLink(target.file);
      if (dest.empty()) throw EFCreateError(path, Reason());
      target.file = dest.front() == '/' ? dest : JoinPath(ParentFolder(target.file), dest);
    }
    if (S_ISDIR(status.st_mode)) throw EFCreateError(path, SystemReason(EISDIR));
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) {
      target.kind = Target::Kind::kStream;
      return target;
    }
    // A disk or a socket is no place for a script.
    if (!S_ISREG(status.st_mode)) throw EFCreateError(path, kNotRegularFile);
    // A file without any write bit is refused even for root, whom the system
    // would let write it: the user marked it as not to be changed.
    if ((status.st_mode & 0222) == 0) throw EFCreateError(path, SystemReason(EACCES));
    if (::faccessat(AT_FDCWD, target.file.c_str(), W_OK, AT_EACCESS) != 0) {
      throw EFCreateError(path, Reason());
    }
    target.kind = Target::Kind::kFile;
    target.shared = status.st_nlink > 1;
    target.mode = status.st_mode & 07777;
    target.owner = status.st_uid;
    target.group = status.st_gid;
    return target;
  }

  std::unique_ptr<File> OpenStream(const Target& target) override {
    if (target.stream >= 0) return std::make_unique<FdFile>(target.stream, false);
    // Opened without waiting: a FIFO with no reader is refused at once
    // instead of holding the program until one comes.
    const int fd = ::open(target.file.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw EFCreateError(target.path, Reason());
    auto file = std::make_unique<FdFile>(fd, true);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      throw EFCreateError(target.path, Reason());
    }
    return file;
  }

  void RemoveLeftovers(const Target& target) override {
    const std::string folder = ParentFolder(target.file);
    const std::string_view name = FileNameOf(target.file);
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) return;
    while (const dirent* entry = ::readdir(entries)) {
      if (!IsTemporaryNameFor(entry->d_name, name)) continue;
      const std::string path = JoinPath(folder, entry->d_name);
      const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) continue;
      // A save that still writes it holds its lock; a killed one held none.
      // The name must still be the file locked: another save may have
      // removed it and made a new one under the same name meanwhile.
      struct stat locked, named;
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 &&
          ::lstat(path.c_str(), &named) == 0 && S_ISREG(locked.st_mode) &&
          locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
        ::unlink(path.c_str());
      }
      ::close(fd);
    }
    ::closedir(entries);
  }

  Step CreateTemporary(const Target& target, std::unique_ptr<File>& file,
                       std::string& path) override {
    // An existing file's copy starts private and gets the old bits once
    // written; a new file gets the umask's bits from the kernel.
    const mode_t mode = target.kind == Target::Kind::kFile ? 0600 : 0666;
    const std::string folder = ParentFolder(target.file);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string candidate = JoinPath(folder, TemporaryNameFor(FileNameOf(target.file)));
      // Made and made known to the handler as one step.
      const HeldSignals held;
      const int fd = CreateNew(candidate, mode);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        return Step::Failed(Reason(), InPlaceMayHelp(errno));
      }
      // Locked for as long as it is written. A save that looked for
      // leftovers between the creation and the lock may have removed it:
      // then another name.
      struct stat status;
      if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &status) != 0 || status.st_nlink == 0) {
        ::close(fd);
        continue;
      }
      file = std::make_unique<TemporaryFd>(fd, candidate);
      path = candidate;
      return Step::Done();
    }
    return Step::Failed(SystemReason(EEXIST), false);
  }

  Step CarryOver(const Target& target, File& temp) override {
    const int fd = static_cast<FdFile&>(temp).fd();
    // Owner first: only root may give a file away, and a user may give it
    // only to a group of their own.
    if ((target.owner != ::geteuid() || target.group != ::getegid()) &&
        ::fchown(fd, target.owner, target.group) != 0) {
      return Step::Failed(Reason(), true);
    }
    // Every extended attribute, the ACL (system.posix_acl_access) among
    // them: copied as an attribute it keeps its exact entries and mask.
    std::vector<char> names(1024);
    ssize_t length;
    while ((length = ::llistxattr(target.file.c_str(), names.data(), names.size())) < 0 &&
           errno == ERANGE) {
      names.resize(names.size() * 4);
    }
    if (length < 0) {
      // A file system without attributes has none to lose.
      return errno == ENOTSUP ? Step::Done() : Step::Failed(Reason(), true);
    }
    std::vector<char> value(256);
    for (const char* name = names.data(); name < names.data() + length;
         name += std::char_traits<char>::length(name) + 1) {
      ssize_t size;
      while ((size = ::lgetxattr(target.file.c_str(), name, value.data(), value.size())) < 0 &&
             errno == ERANGE) {
        value.resize(value.size() * 4);
      }
      if (size < 0 || ::fsetxattr(fd, name, value.data(), size, 0) != 0) {
        return Step::Failed(Reason(), true);
      }
    }
    return Step::Done();
  }

  Step FinishCarryOver(const Target& target, File& temp) override {
    // The kernel clears the set-user-ID and set-group-ID bits of a file that
    // a user other than root writes to, so the bits go on after the bytes.
    if (::fchmod(static_cast<FdFile&>(temp).fd(), target.mode) != 0) {
      return Step::Failed(Reason(), true);
    }
    return Step::Done();
  }

  Step Replace(const std::string& temp, const Target& target) override {
    if (::rename(temp.c_str(), target.file.c_str()) != 0) {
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

  bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }

  std::unique_ptr<File> OpenInPlace(const Target& target) override {
    const int fd = ::open(target.file.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) throw EFCreateError(target.path, Reason());
    return std::make_unique<InPlaceFd>(fd);
  }

  std::unique_ptr<File> OpenToRead(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw EFOpenError(path, Reason());
    return std::make_unique<FdFile>(fd, true);
  }

  std::unique_ptr<File> CreateRecoveryCopy(const Target& target, std::string& path) override {
    const std::string_view name = FileNameOf(target.file);
    // Beside the file, where it can be found by whoever finds the file;
    // else in the user's cache folder, made only when it is needed.
    int fd = CreateNamed(ParentFolder(target.file), name, path);
    if (fd < 0 && errno != ENOSPC) {
      const int beside = errno;
      const std::string cache = CacheFolder();
      fd = cache.empty() ? -1 : CreateNamed(cache, name, path);
      if (fd < 0 && cache.empty()) errno = beside;
    }
    if (fd < 0) throw EFCreateError(target.path, Reason());
    return std::make_unique<FdFile>(fd, true);
  }

 private:
  // Creates a private recovery copy for the file named `name` in `folder`.
  static int CreateNamed(const std::string& folder, std::string_view name, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string candidate = JoinPath(folder, RecoveryNameFor(name));
      const int fd = CreateNew(candidate, 0600);
      if (fd >= 0) path = candidate;
      if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
  }
};

// Removes the temporary file of the save under way, then ends the program
// by the signal, as it would have ended without this handler.
void RemoveAndEnd(int signal) {
  if (const char* path = writingNow.load()) ::unlink(path);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

System& SystemSteps() {
  static PosixSteps steps;
  return steps;
}

}  // namespace save

ByteWriter& StandardOutput() {
  static save::FdFile out(STDOUT_FILENO, false);
  return out;
}

ByteWriter& StandardError() {
  static save::FdFile err(STDERR_FILENO, false);
  return err;
}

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
