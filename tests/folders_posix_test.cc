// The user's data folder on POSIX, from the environment or the account.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/folders.h"
#include "test_util.h"

namespace cubegen {
namespace {

// Sets (or, for nullopt, removes) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(FoldersPosixTest, UserFoldersFollowTheirXdgVariableThenHome) {
  const std::string account = ::getpwuid(::getuid())->pw_dir;
  struct Case {
    std::optional<std::string> xdg, home;
    std::string expected;  // under .local/share for data, .cache for the cache
  };
  const Case cases[] = {
      {"/data/me", "/home/me", "/data/me"},
      {std::nullopt, "/home/me", "/home/me/%"},
      {"", "/home/me/", "/home/me/%"},
      // Relative: ignored, or the folder would follow the current folder.
      {"data", "/home/me", "/home/me/%"},
      {std::nullopt, std::nullopt, account + "/%"},
      {std::nullopt, "", account + "/%"},
  };
  const struct {
    const char* variable;
    std::string (*folder)();
    std::string inHome;
  } kinds[] = {{"XDG_DATA_HOME", UserDataFolder, ".local/share"},
               {"XDG_CACHE_HOME", UserCacheFolder, ".cache"}};
  for (const auto& kind : kinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.variable) + ": " + c.xdg.value_or("(unset)") + ", " +
                   c.home.value_or("(unset)"));
      const ScopedEnv xdg(kind.variable, c.xdg);
      const ScopedEnv home("HOME", c.home);
      std::string expected = c.expected;
      if (expected.ends_with('%')) expected.replace(expected.size() - 1, 1, kind.inHome);
      EXPECT_EQ(kind.folder(), expected);
    }
  }
}

// The documents folder the desktop names, from $HOME or the root, when it
// exists; else the home folder.
TEST(FoldersPosixTest, DocumentsFolderIsTheDesktopsOrHome) {
  const std::string home =
      (testing::kTemporaryFolder / ("cubegen_docs." + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(home + "/.config");
  std::filesystem::create_directories(home + "/Papers");
  const ScopedEnv homeVariable("HOME", home);
  const ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  const std::pair<std::string, std::string> cases[] = {
      {"# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", home + "/Papers"},
      {"XDG_DOCUMENTS_DIR=\"" + home + "/Papers\"\n", home + "/Papers"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Missing\"\n", home},
      {"XDG_DOWNLOAD_DIR=\"$HOME/Papers\"\n", home},
  };
  for (const auto& [dirs, expected] : cases) {
    std::ofstream(home + "/.config/user-dirs.dirs") << dirs;
    EXPECT_EQ(UserDocumentsFolder(), expected) << dirs;
  }
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace cubegen
