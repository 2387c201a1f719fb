#pragma once
// Where the running program lives. The templates are found beside the
// program file, whatever the current directory is.

#include <string>
#include <string_view>

namespace cubegen {

/// The full path of the running program file as the system reports it
/// (POSIX: symlinks resolved; Windows: the loaded module's path, as UTF-8).
/// Empty when the system cannot tell.
std::string ProgramFilePath();

/// The folder that holds the running program file, without a trailing
/// separator (but the root itself, "/" or "C:\", when the program lies there).
std::string ProgramDirectory();

/// The path of a file in `directory`: the folder, the system's separator
/// ("/", on Windows "\") and the name. A root folder gives two separators
/// in a row, which names the same file.
std::string TemplatePath(std::string_view directory, std::string_view name);

}  // namespace cubegen
