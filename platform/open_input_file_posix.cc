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
  PosixInputFile(int fd, std::string path, std::uint64_t size)
      : fd_(fd), path_(std::move(path)), size_(size) {}
  ~PosixInputFile() override { ::close(fd_); }
  PosixInputFile(const PosixInputFile&) = delete;
  PosixInputFile& operator=(const PosixInputFile&) = delete;

  std::size_t Read(char* into, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, into, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw EFOpenError(path_, SystemReason(errno));
    }
  }

  std::uint64_t SizeHint() const override { return size_; }

 private:
  int fd_;
  std::string path_;
  std::uint64_t size_;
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
  return std::make_unique<PosixInputFile>(fd, path, static_cast<std::uint64_t>(st.st_size));
}

}  // namespace cubegen
