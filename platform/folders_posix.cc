#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/folders.h"

namespace cubegen {

std::string UserDataFolder() {
  // A relative $XDG_DATA_HOME is ignored, as the base-directory convention
  // asks: it would make the folder depend on where the program was started.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return data;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    // A session without $HOME (a service, `env -i`): the account's own entry.
    const passwd* account = ::getpwuid(::getuid());
    home = account ? account->pw_dir : nullptr;
  }
  if (!home || !*home) return {};
  std::string folder(home);
  if (folder.back() != '/') folder += '/';
  return folder + ".local/share";
}

bool IsRegularFile(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool NameTaken(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0;
}

unsigned long MakeFolder(const std::string& path) {
  // 0777 less the umask, as mkdir(1) makes a folder.
  return ::mkdir(path.c_str(), 0777) == 0 ? 0 : static_cast<unsigned long>(errno);
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace cubegen
