#pragma once
// Opening a template file of the system for reading (POSIX or Windows half).

#include <memory>
#include <string>

#include "core/input_file.h"

namespace cubegen {

/// Opens the regular file at `path` (symlinks followed) for reading, letting
/// others read it too. Raises EFOpenError(path) at once, never blocking, when
/// it does not exist, cannot be opened, or is not a regular file (a FIFO,
/// socket, device or folder): such a file could hold the reader forever.
/// A read that reaches the end of a file whose size or time of change is no
/// longer what it was at the open raises EFOpenError(path, kChangedWhileRead).
std::unique_ptr<InputFile> OpenInputFile(const std::string& path);

}  // namespace cubegen
