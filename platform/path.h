#pragma once
// Paths as the system spells them: its separators ("/"; on Windows "\" and
// "/") and its roots ("/"; on Windows "C:\" and "\"). The rules are written
// once here; each system's half says only what a separator and a root are.

#include <cstddef>
#include <string>
#include <string_view>

namespace cubegen {

/// The separator the system writes between a folder and a name.
char PathSeparator();

/// Whether `c` separates the parts of a path.
bool IsPathSeparator(char c);

/// How many bytes at the front of `path` name a root ("/" or "C:\"); 0 when
/// it starts with none.
std::size_t RootLength(std::string_view path);

/// The folder that holds `path` (a file or a folder), without a trailing
/// separator; the root itself for the root and what lies in it; "." for a
/// bare name.
std::string ParentFolder(std::string_view path);

/// The last part of `path`, after its last separator: the file name of
/// "/opt/cubegen/bin/cubegen" or of "C:\Tools\GEN.EXE"; "" for a path that
/// ends in a separator.
std::string_view FileNameOf(std::string_view path);

/// The path of `name` in `folder`: the folder, the system's separator and
/// the name; a folder that already ends in a separator (a root) gets no
/// second one.
std::string JoinPath(std::string_view folder, std::string_view name);

/// `path` taken from the current folder when it is relative, so that it
/// names the same file after the current folder changes. POSIX: the current
/// folder, "/" and `path`, its bytes kept but for "." or a leading "./"; an
/// absolute path as given.
/// Windows: the system's full path name of `path`, read as UTF-8 ("/" becomes
/// "\", "." and ".." go, a path from the root gets the current drive). A
/// path the system cannot resolve (no current folder, an empty path) stays
/// as given.
std::string AbsolutePath(std::string_view path);

}  // namespace cubegen
