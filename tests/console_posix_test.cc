// Text for a person on POSIX: the bytes, whatever they are.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "core/errors.h"
#include "platform/console.h"

namespace cubegen {
namespace {

// Standard output or error turned to the write end of a pipe while the
// object lives.
class StreamIntoPipe {
 public:
  explicit StreamIntoPipe(int fd) : fd_(fd), saved_(::dup(fd)) {
    EXPECT_EQ(::pipe(ends_), 0);
    ::dup2(ends_[1], fd_);
    ::close(ends_[1]);
  }
  ~StreamIntoPipe() {
    ::dup2(saved_, fd_);
    ::close(saved_);
    if (ends_[0] >= 0) ::close(ends_[0]);
  }
  // What went into the pipe; standard output or error is back first.
  std::string Taken() {
    ::dup2(saved_, fd_);
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(ends_[0], buffer, sizeof buffer)) > 0;)
      bytes.append(buffer, got);
    return bytes;
  }
  void CloseReader() {
    ::close(ends_[0]);
    ends_[0] = -1;
  }

 private:
  int fd_;
  int saved_;
  int ends_[2] = {-1, -1};
};

TEST(ConsoleTest, StreamsGetTheBytes) {
  const std::string text = "W\u00FCrfel \xFF\r\nC:\\t\n";
  for (const auto& [stream, fd] : {std::pair{TextStream::kOutput, STDOUT_FILENO},
                                   std::pair{TextStream::kError, STDERR_FILENO}}) {
    StreamIntoPipe pipe(fd);
    EXPECT_TRUE(WriteText(stream, text));
    EXPECT_EQ(pipe.Taken(), text) << fd;
  }
}

TEST(ConsoleTest, ClosedPipeIsTold) {
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &before);
  {
    StreamIntoPipe pipe(STDOUT_FILENO);
    pipe.CloseReader();
    EXPECT_THROW(WriteText(TextStream::kOutput, "help\n"), EPipeClosed);
  }
  ::sigaction(SIGPIPE, &before, nullptr);
}

}  // namespace
}  // namespace cubegen
