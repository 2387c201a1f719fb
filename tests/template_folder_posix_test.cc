// Where the running program looks for templates on POSIX: the user's
// folder from the environment, the example set from the program's folder.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/program_file.h"
#include "platform/template_folder.h"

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

TEST(TemplateFolderPosixTest, UserFolderFollowsXdgDataHomeThenHome) {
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

TEST(TemplateFolderPosixTest, PlacesOfTheRunningProgram) {
  const ScopedEnv xdg("XDG_DATA_HOME", "/data/me");
  const TemplatePlaces places = ProgramTemplatePlaces();
  EXPECT_EQ(places.program, ProgramDirectory());
  EXPECT_EQ(places.user, "/data/me/cubegen/templates");
  // The installation's relative path, its ".." taken off the folder.
  const std::filesystem::path installed =
      (std::filesystem::path(ProgramDirectory()) / CUBEGEN_INSTALLED_TEMPLATES).lexically_normal();
  EXPECT_EQ(places.installed, installed.string());
  EXPECT_EQ(places.installed.find(".."), std::string::npos) << places.installed;
}

}  // namespace
}  // namespace cubegen
