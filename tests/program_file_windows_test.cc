#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_file.h"

namespace cubegen {
namespace {

TEST(ProgramFileTest, ProgramDirectoryIsTheFolderOfTheRunningFile) {
  const std::string self = ProgramFilePath();
  // A full Windows path ("X:\..."), naming this test program.
  ASSERT_GT(self.size(), 3u);
  EXPECT_EQ(self.substr(1, 2), ":\\");
  EXPECT_TRUE(self.ends_with("\\cubegen_platform_tests.exe")) << self;
  // The name as UTF-8, which a narrow path would take in the ANSI code page.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::u8string(self.begin(), self.end()))) << self;
  EXPECT_EQ(ProgramDirectory(), self.substr(0, self.rfind('\\')));
}

}  // namespace
}  // namespace cubegen
