#pragma once
// What the system says about the folders a program looks in: where the
// user's own data, cache and documents live, whether a name there is a
// regular file, and why a name is no folder.

#include <string>

namespace cubegen {

/// The folder that holds the user's data (POSIX: $XDG_DATA_HOME when it is
/// an absolute path, else the home folder's .local/share; Windows:
/// %APPDATA%). Empty when the system names no such folder.
std::string UserDataFolder();

/// The folder for what the user's programs keep that may be thrown away
/// (POSIX: $XDG_CACHE_HOME when it is an absolute path, else the home
/// folder's .cache; Windows: %LOCALAPPDATA%), by the same rules as
/// UserDataFolder. Empty when the system names no such folder.
std::string UserCacheFolder();

/// The folder where the user keeps documents (POSIX: the desktop's
/// XDG_DOCUMENTS_DIR from user-dirs.dirs when that folder exists, else the
/// home folder; Windows: Documents). Empty when there is none.
std::string UserDocumentsFolder();

/// Whether `path` names a regular file, symlinks followed.
bool IsRegularFile(const std::string& path);

/// Why `path` names no folder (symlinks followed), in the system's words
/// ("No such file or directory", "Not a directory"); "" when it names one.
std::string WhyNoFolder(const std::string& path);

}  // namespace cubegen
