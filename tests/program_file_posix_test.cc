/*
 * Compares the program's reported path and folder with the kernel's link to the running
 * executable.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_file.h"

namespace cubegen {
namespace {

TEST(ProgramFileTest, ProgramDirectoryIsTheFolderOfTheRunningFile) {
  // Without a mounted /proc this throws, which fails the test.
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
  EXPECT_EQ(ProgramFilePath(), self.string());
  EXPECT_EQ(ProgramDirectory(), self.parent_path().string());
}

}  // namespace
}  // namespace cubegen
