#pragma once
// Reading a template: a file is opened and read front to back in pieces.
// The line list reads through InputFile, so a test or the fuzzer can serve
// the bytes from memory in pieces of any size; the system's files are opened
// by platform/open_input_file.h.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cubegen {

/// A file open for reading, read front to back.
class InputFile {
 public:
  virtual ~InputFile() = default;

  /// Reads up to `size` bytes into `into`; returns how many, 0 at the end of
  /// the file. Raises EFOpenError(path) when the system cannot read it.
  virtual std::size_t Read(char* into, std::size_t size) = 0;

  /// The file's size when it was opened: a hint for sizing buffers, never
  /// trusted as the length (the file may change while it is read).
  virtual std::uint64_t SizeHint() const = 0;
};

/// Bytes held in memory, served in reads of at most `piece` bytes, so that a
/// test can put a line break or a NUL exactly across two reads.
class StringInputFile : public InputFile {
 public:
  explicit StringInputFile(std::string_view bytes, std::size_t piece = std::size_t{1} << 16)
      : bytes_(bytes), piece_(piece) {}

  std::size_t Read(char* into, std::size_t size) override;
  std::uint64_t SizeHint() const override { return bytes_.size(); }

 private:
  std::string_view bytes_;  // what is still to be read
  std::size_t piece_;
};

}  // namespace cubegen
