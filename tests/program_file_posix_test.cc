/*
 * Checks the reported program path and folder against the executable Linux names in /proc.
 */
#include "platform/program_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace cubegen {
namespace {

TEST(ProgramFileTest, ProgramDirectoryIsTheFolderOfTheRunningFile) {
  // Without resolving the link, parent_path() would give /proc/self.
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
  EXPECT_EQ(ProgramFilePath(), self.string());
  EXPECT_EQ(ProgramDirectory(), self.parent_path().string());
}

}  // namespace
}  // namespace cubegen
