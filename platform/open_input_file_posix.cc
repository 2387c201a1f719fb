#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/errors.h"
#include "platform/open_input_file.h"
#include "platform/system_reason.h"

namespace cubegen {

namespace {

class PosixInputFile : public InputFile {
 public:
  PosixInputFile(int fd, std::string path, const struct stat& opened)
      : fd_(fd), path_(std::move(path)), opened_(opened) {}
  ~PosixInputFile() override { ::close(fd_); }
  PosixInputFile(const PosixInputFile&) = delete;
  PosixInputFile& operator=(const PosixInputFile&) = delete;

  std::size_t Read(char* into, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, into, size);
      if (got > 0) read_ += static_cast<std::uint64_t>(got);
      if (got > 0 || (got == 0 && Unchanged())) return static_cast<std::size_t>(got);
      if (got == 0) throw EFOpenError(path_, kChangedWhileRead);
      if (errno != EINTR) throw EFOpenError(path_, SystemReason(errno));
    }
  }

  std::uint64_t SizeHint() const override { return static_cast<std::uint64_t>(opened_.st_size); }

 private:
  // Whether the file, read to its end, is still as it was opened: cut
  // short, grown or rewritten meanwhile, what was read may be neither its
  // old content nor its new.
  bool Unchanged() const {
    struct stat now;
    return read_ == static_cast<std::uint64_t>(opened_.st_size) && ::fstat(fd_, &now) == 0 &&
           now.st_size == opened_.st_size && now.st_mtim.tv_sec == opened_.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == opened_.st_mtim.tv_nsec;
  }

  int fd_;
  std::string path_;
  struct stat opened_;
  std::uint64_t read_ = 0;
};

}  // namespace

std::unique_ptr<InputFile> OpenInputFile(const std::string& path) {
  // Opened without blocking: opening a FIFO for reading would otherwise wait
  // for a writer forever. What is opened is then checked to be a regular
  // file, on the descriptor itself, so nothing can be swapped in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw EFOpenError(path, SystemReason(errno));
  struct stat st;
  std::string refused;  // why the file is not read
  if (::fstat(fd, &st) != 0) {
    refused = SystemReason(errno);
  } else if (S_ISDIR(st.st_mode)) {
    refused = SystemReason(EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    refused = kNotRegularFile;
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    refused = SystemReason(errno);
  }
  if (!refused.empty()) {
    ::close(fd);
    throw EFOpenError(path, refused);
  }
  return std::make_unique<PosixInputFile>(fd, path, st);
}

}  // namespace cubegen
