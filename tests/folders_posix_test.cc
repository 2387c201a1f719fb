// The user's data folder on POSIX, from the environment or the account.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/folders.h"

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

TEST(FoldersPosixTest, UserFolderFollowsXdgDataHomeThenHome) {
  const std::string account = ::getpwuid(::getuid())->pw_dir;
  struct Case {
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  const Case cases[] = {
      {"/data/me", "/home/me", "/data/me"},
      {std::nullopt, "/home/me", "/home/me/.local/share"},
      {"", "/home/me/", "/home/me/.local/share"},
      // Relative: ignored, or the folder would follow the current folder.
      {"data", "/home/me", "/home/me/.local/share"},
      {std::nullopt, std::nullopt, account + "/.local/share"},
      {std::nullopt, "", account + "/.local/share"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg.value_or("(unset)") + ", " + c.home.value_or("(unset)"));
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), c.expected);
  }
}

}  // namespace
}  // namespace cubegen
