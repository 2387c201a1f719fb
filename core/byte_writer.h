#pragma once
// ByteWriter: where a producer's bytes go (a file being written, standard
// output, a test's buffer), so that the producer does not care which.

#include <string_view>

namespace cubegen {

/// Takes bytes in order and puts them somewhere.
class ByteWriter {
 public:
  virtual ~ByteWriter() = default;

  /// Writes all of `bytes`, retrying short and interrupted writes. Raises
  /// EWriteError when they do not all get there (disk full, file too large,
  /// any other write error), EPipeClosed when the reader of a pipe has gone.
  virtual void Write(std::string_view bytes) = 0;
};

}  // namespace cubegen
