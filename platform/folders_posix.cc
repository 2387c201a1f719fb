#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/folders.h"
#include "platform/system_reason.h"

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

std::string WhyNoFolder(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return SystemReason(errno);
  return S_ISDIR(status.st_mode) ? std::string() : SystemReason(ENOTDIR);
}

}  // namespace cubegen
