#include "platform/program_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace cubegen {
namespace {

TEST(ProgramFileTest, ProgramDirectoryIsTheFolderOfTheRunningFile) {
  const std::string self = ProgramFilePath();
  // A full Windows path ("X:\..."), naming this test program.
  ASSERT_GT(self.size(), 3u);
  EXPECT_EQ(self.substr(1, 2), ":\\");
  EXPECT_TRUE(self.ends_with("\\cubegen_generator_tests.exe")) << self;
  EXPECT_TRUE(std::filesystem::is_regular_file(self)) << self;
  EXPECT_EQ(ProgramDirectory(), self.substr(0, self.rfind('\\')));
}

}  // namespace
}  // namespace cubegen
