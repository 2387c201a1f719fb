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

/// Whether `path` names a folder, symlinks followed.
bool IsFolder(const std::string& path);

/// Whether anything has the name `path`: a file, a folder, a device, a
/// symlink (also one that names nothing).
bool NameTaken(const std::string& path);

/// Makes the folder `path` and every missing folder above it; nothing when
/// it is a folder already. Raises Exception "Cannot create folder <path>"
/// with the system's reason for the folder it could not make.
void MakeFolders(const std::string& path);

/// Removes the file `path`; false when the system refused.
bool RemoveFile(const std::string& path);

/// Makes the one folder `path` in a folder that exists: 0, or the system's
/// error code (for SystemReason). Each system's half; MakeFolders calls it.
unsigned long MakeFolder(const std::string& path);

}  // namespace cubegen
