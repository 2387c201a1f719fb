#include "platform/program_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace cubegen {
namespace {

TEST(ProgramFileTest, TemplatePathJoinsFolderAndNameWithABackslash) {
  EXPECT_EQ(TemplatePath("C:\\Program Files\\cubegen", "1.s"), "C:\\Program Files\\cubegen\\1.s");
  // A program in a drive's root folder: two backslashes, the same file.
  EXPECT_EQ(TemplatePath("C:\\", "4.s"), "C:\\\\4.s");
}

TEST(ProgramFileTest, ProgramDirectoryIsTheFolderOfTheRunningFile) {
  const std::string self = ProgramFilePath();
  // A full Windows path ("X:\..."), naming this test program.
  ASSERT_GT(self.size(), 3u);
  EXPECT_EQ(self.substr(1, 2), ":\\");
  EXPECT_TRUE(self.ends_with("\\cubegen_generator_tests.exe")) << self;
  EXPECT_TRUE(std::filesystem::is_regular_file(self)) << self;
  EXPECT_EQ(ProgramDirectory(), self.substr(0, self.rfind('\\')));
}

TEST(ProgramFileTest, ParentFolderStopsAtTheDriveRoot) {
  EXPECT_EQ(ParentFolder("C:\\Tools\\bin"), "C:\\Tools");
  EXPECT_EQ(ParentFolder("C:\\Tools"), "C:\\");
  EXPECT_EQ(ParentFolder("C:\\"), "C:\\");
  EXPECT_EQ(ParentFolder("cubegen.exe"), ".");
}

}  // namespace
}  // namespace cubegen
