#pragma once
// What a program of the tool sets up as it starts.

#include <string>
#include <vector>

namespace cubegen {

/// Makes the limits of the system failures instead of deaths for a program
/// that writes files or standard output: a reader that closed its pipe or a
/// file-size limit then fails the write (EPipeClosed, "Stream write error")
/// instead of killing the program silently with a temporary file left
/// behind; standard output is put in binary mode where the system has a text
/// mode.
void ReportWriteLimitsAsErrors();

/// The exit status of a program that a closed pipe ended: what a POSIX shell
/// shows for a program killed by SIGPIPE.
inline constexpr int kClosedPipeStatus = 128 + 13;

/// Ends the program at once and without a word, as a reader that closed its
/// pipe ends a program that never asked to hear of it: on POSIX by SIGPIPE
/// itself, on Windows, which has no such signal, with kClosedPipeStatus.
[[noreturn]] void EndForClosedPipe();

/// The program's arguments after its name, as UTF-8 (on Windows taken from
/// the wide-character command line, so any folder name arrives intact).
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace cubegen
