#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "platform/folders.h"
#include "platform/path.h"
#include "platform/system_reason.h"

namespace cubegen {

namespace {

// The home folder: $HOME, else (a service, `env -i`) the account's own
// entry; "" when neither names one.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* account = ::getpwuid(::getuid());
    home = account ? account->pw_dir : nullptr;
  }
  return home && *home ? home : "";
}

// $`variable` when it is an absolute path, else `inHome` in the home folder.
// A relative value is ignored, as the base-directory convention asks: it
// would make the folder depend on where the program was started.
std::string BaseFolder(const char* variable, std::string_view inHome) {
  if (const char* set = std::getenv(variable); set && set[0] == '/') return set;
  const std::string home = HomeFolder();
  return home.empty() ? home : JoinPath(home, inHome);
}

}  // namespace

std::string UserDataFolder() { return BaseFolder("XDG_DATA_HOME", ".local/share"); }

std::string UserCacheFolder() { return BaseFolder("XDG_CACHE_HOME", ".cache"); }

std::string UserDocumentsFolder() {
  const std::string home = HomeFolder();
  // The line the desktop writes, XDG_DOCUMENTS_DIR="$HOME/Documents": a path
  // from the root or from $HOME, quoted.
  std::ifstream dirs(JoinPath(BaseFolder("XDG_CONFIG_HOME", ".config"), "user-dirs.dirs"));
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
  for (std::string line; std::getline(dirs, line);) {
    if (!line.starts_with(kKey) || !line.ends_with('"')) continue;
    std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    if (value.starts_with("$HOME")) {
      value = home + value.substr(5);
    } else if (!value.starts_with('/')) {
      continue;
    }
    if (IsFolder(value)) return value;
  }
  return home;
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
