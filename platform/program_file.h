#pragma once
// Where the running program lives. The templates are found beside the
// program file, whatever the current directory is.

#include <string>
#include <string_view>

namespace cubegen {

/// The full path of the running program file as the kernel reports it
/// (symlinks resolved). Empty when the system cannot tell.
std::string ProgramFilePath();

/// The folder that holds the running program file, without a trailing "/"
/// (but "/" itself when the program lies in the root folder).
std::string ProgramDirectory();

/// The path of a file in `directory`: the folder, "/" and the name. A root
/// folder gives two slashes in a row, which names the same file.
std::string TemplatePath(std::string_view directory, std::string_view name);

}  // namespace cubegen
