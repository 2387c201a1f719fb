#include "platform/program_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace cubegen {
namespace {

TEST(ProgramFileTest, TemplatePathJoinsFolderAndName) {
  EXPECT_EQ(TemplatePath("/opt/cubegen/bin", "1.s"), "/opt/cubegen/bin/1.s");
  // A program in the root folder: two slashes, the same file.
  EXPECT_EQ(TemplatePath("/", "4.s"), "//4.s");
}

TEST(ProgramFileTest, ProgramDirectoryIsTheFolderOfTheRunningFile) {
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
  EXPECT_EQ(ProgramFilePath(), self.string());
  EXPECT_EQ(ProgramDirectory(), self.parent_path().string());
}

TEST(ProgramFileTest, ParentFolderStopsAtTheRoot) {
  EXPECT_EQ(ParentFolder("/usr/bin"), "/usr");
  EXPECT_EQ(ParentFolder("/usr"), "/");
  EXPECT_EQ(ParentFolder("/"), "/");
  EXPECT_EQ(ParentFolder("cubegen"), ".");
}

}  // namespace
}  // namespace cubegen
