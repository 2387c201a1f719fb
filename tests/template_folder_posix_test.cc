// Where the running program looks for templates on POSIX: the user's set
// below the data folder the environment names, the example set from the
// program's folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "frontend/template_folder.h"
#include "platform/program_file.h"

namespace cubegen {
namespace {

TEST(TemplateFolderPosixTest, PlacesOfTheRunningProgram) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string kept = old ? old : "";
  ::setenv("XDG_DATA_HOME", "/data/me", 1);
  const TemplatePlaces places = ProgramTemplatePlaces();
  if (old) {
    ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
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
