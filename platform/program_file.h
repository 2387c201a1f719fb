#pragma once
// Where the running program lives, and the paths built from it: the
// templates are found from the program file's folder (frontend/template_folder.h),
// whatever the current directory is.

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

}  // namespace cubegen
