#include "platform/console.h"
#include "platform/descriptor_posix.h"

namespace cubegen {

namespace {

// A standard stream, written as it is: never a CR added before an LF.
class StandardStream : public ByteWriter {
 public:
  explicit StandardStream(int fd) : fd_(fd) {}
  void Write(std::string_view bytes) override {
    while (!bytes.empty()) bytes.remove_prefix(WriteSome(fd_, bytes));
  }

 private:
  int fd_;
};

}  // namespace

ByteWriter& StandardOutput() {
  static StandardStream out(STDOUT_FILENO);
  return out;
}

ByteWriter& StandardError() {
  static StandardStream err(STDERR_FILENO);
  return err;
}

bool WriteText(TextStream stream, std::string_view text) {
  (stream == TextStream::kOutput ? StandardOutput() : StandardError()).Write(text);
  return true;
}

}  // namespace cubegen
