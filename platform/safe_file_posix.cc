#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "platform/path.h"
#include "platform/safe_file.h"
#include "platform/system_reason.h"

namespace cubegen {

namespace {

// The kernel's own limit on a chain of symlinks.
constexpr int kMaxLinks = 40;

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

// The file a save to `path` replaces: the path with every symlink followed
// (a relative link counts from the link's own folder), and what is there now.
struct Target {
  std::string path;
  bool exists = false;
  struct stat status = {};
};

Target Resolve(const std::string& path) {
  Target target{path};
  for (int links = 0;; ++links) {
    if (::lstat(target.path.c_str(), &target.status) != 0) {
      // A missing file (or a dangling link's target) is created; a missing
      // folder shows later, when the file cannot be created in it.
      if (errno == ENOENT) return target;
      throw EFCreateError(path, SystemReason(errno));
    }
    if (!S_ISLNK(target.status.st_mode)) {
      target.exists = true;
      return target;
    }
    if (links == kMaxLinks) throw EFCreateError(path, SystemReason(ELOOP));
    const std::string dest = ReadLink(target.path);
    if (dest.empty()) throw EFCreateError(path, SystemReason(errno));
    target.path = dest.front() == '/' ? dest : JoinPath(ParentFolder(target.path), dest);
  }
}

// Creates a file beside `target` under a name no other file has and returns
// its descriptor, or -1 with errno telling why. Created with O_EXCL rather
// than by mkstemp so that the kernel applies the umask (and a folder's
// default ACL) to `mode`: the process-wide umask is never read or changed,
// which would race with other threads of the window.
int CreateBeside(const std::string& target, mode_t mode, std::string& tempPath) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}()};
  // A hidden name that still says which file it was for; cut so that it
  // stays within the longest name a folder entry may have.
  const std::string name(FileNameOf(target).substr(0, 200));
  const std::string stem = JoinPath(ParentFolder(target), "." + name + ".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = stem;
    for (int i = 0; i < 8; ++i) tempPath += kLetters[random() % (sizeof kLetters - 1)];
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Removes the temporary file unless the rename has taken it over.
class TemporaryFile {
 public:
  TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  /// Closes the file; false when the system reports a failed write there
  /// (some file systems only tell at close).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Commit() { committed_ = true; }

 private:
  int fd_;
  std::string path_;
  bool committed_ = false;
};

// Writes to a descriptor, counting what it wrote.
class FdWriter : public ByteWriter {
 public:
  explicit FdWriter(int fd) : fd_(fd) {}

  void Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
      if (put < 0) {
        if (errno == EINTR) continue;
        if (errno == EPIPE) throw EPipeClosed(SystemReason(errno));
        throw EWriteError(SystemReason(errno));
      }
      // A short write is retried for the rest: the retry either goes on or
      // tells the reason (ENOSPC, EFBIG). No progress at all would loop forever.
      if (put == 0) throw EWriteError();
      bytes.remove_prefix(static_cast<std::size_t>(put));
      written_ += static_cast<std::uint64_t>(put);
    }
  }

  std::uint64_t written() const { return written_; }

 private:
  int fd_;
  std::uint64_t written_ = 0;
};

// Writes a folder's entries to the disk, so that a rename done in it
// survives a power loss. The save has already happened for every reader, and
// cannot be taken back: a folder the system cannot sync (some network and
// virtual file systems refuse) leaves the rename to the system's own
// write-back, and a power loss then finds the old file or the new one, both
// whole, since the new file's bytes were synced before the rename.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

ByteWriter& StandardOutput() {
  static FdWriter out(STDOUT_FILENO);
  return out;
}

void WriteFileAtomically(const std::string& path, std::uint64_t size,
                         const std::function<void(ByteWriter&)>& produce) {
  // A path without a name: nothing at all, or a folder ("out/").
  if (FileNameOf(path).empty()) {
    throw EFCreateError(path, SystemReason(path.empty() ? ENOENT : EISDIR));
  }
  const Target target = Resolve(path);
  if (target.exists) {
    const struct stat& status = target.status;
    // A folder, a device or a pipe cannot be replaced by a plain file.
    if (S_ISDIR(status.st_mode)) throw EFCreateError(path, SystemReason(EISDIR));
    if (!S_ISREG(status.st_mode)) throw EFCreateError(path, kNotRegularFile);
    // A file without any write bit is refused even for root, whom the system
    // would let write it: the user marked it as not to be changed.
    if ((status.st_mode & 0222) == 0) throw EFCreateError(path, SystemReason(EACCES));
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
      throw EFCreateError(path, SystemReason(errno));
    }
  }

  // An existing file's copy starts private and gets the old bits once
  // written, below; a new file gets the umask's bits from the kernel.
  std::string tempPath;
  const int fd = CreateBeside(target.path, target.exists ? 0600 : 0666, tempPath);
  if (fd < 0) throw EFCreateError(path, SystemReason(errno));
  TemporaryFile temp(fd, tempPath);
  // Owner first: only root may give a file away; others keep their own.
  if (target.exists &&
      (target.status.st_uid != ::geteuid() || target.status.st_gid != ::getegid())) {
    (void)::fchown(fd, target.status.st_uid, target.status.st_gid);
  }

  // Room for every byte is taken before the first is written, sparing the
  // file system a stream of small allocations. Where it cannot do it, or the
  // disk is full, the write says so.
  if (size > 0) (void)::fallocate(fd, 0, 0, static_cast<off_t>(size));
  FdWriter out(fd);
  produce(out);
  if (out.written() != size) throw EWriteError();
  // The mode last: the kernel clears the set-user-ID and set-group-ID bits
  // of a file that a user other than root writes to, so bits applied before
  // the bytes would be lost for everyone but root.
  if (target.exists && ::fchmod(fd, target.status.st_mode & 07777) != 0) {
    throw EFCreateError(path, SystemReason(errno));
  }
  // The rename gives every reader the old file or the new one; the syncs make
  // that hold across a power loss. The new file's bytes go to the disk before
  // the rename, whether it replaces a file or not: ext4 flushes a file at a
  // rename over another only where its blocks still wait to be allocated, and
  // fallocate has allocated them already, so without the sync a crash in the
  // seconds after a save could leave the name on a file of zeros, the old
  // content gone. The folder, which holds the rename, is synced after it. A
  // failure before the rename still leaves the old file as it was.
  if (::fsync(fd) != 0) throw EWriteError(SystemReason(errno));
  if (!temp.Close()) throw EWriteError(SystemReason(errno));
  if (::rename(temp.path().c_str(), target.path.c_str()) != 0) {
    throw EFCreateError(path, SystemReason(errno));
  }
  temp.Commit();
  SyncFolder(ParentFolder(target.path));
}

}  // namespace cubegen
