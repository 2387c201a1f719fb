#pragma once
// Where the running program lives, and the paths built from it: the
// templates are found from the program file's folder (template_folder.h),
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

/// The folder that holds `path` (a file or a folder), without a trailing
/// separator; the root itself ("/", "C:\") for the root and what lies in
/// it; "." for a bare name.
std::string ParentFolder(std::string_view path);

/// The path of a file in `directory`: the folder, the system's separator
/// ("/", on Windows "\") and the name. A root folder gives two separators
/// in a row, which names the same file.
std::string TemplatePath(std::string_view directory, std::string_view name);

}  // namespace cubegen
