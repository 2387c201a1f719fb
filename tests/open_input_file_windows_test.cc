// Reading templates from what Windows can put at a path besides a disk file,
// and from folders with names outside any 8-bit code page.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/errors.h"
#include "core/tstrings.h"
#include "generator/template_file.h"
#include "platform/system_reason.h"
#include "test_util.h"

namespace cubegen {
namespace {

using WindowsFileTest = testing::TempDirTest;

// A UTF-8 path as the file library takes it (a plain string would be read in
// the ANSI code page).
std::filesystem::path U8(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

TEST_F(WindowsFileTest, OnlyDiskFilesAreRead) {
  TStrings list;
  list.SetText("kept");
  // Devices open at once but could block or feed the reader forever; a
  // pipe that no program serves cannot be opened at all.
  testing::Watchdog watchdog(20);
  // The tool's own reason for a device; the system's where it refuses (a
  // folder cannot be opened as a file).
  const std::pair<std::string, std::string> cases[] = {
      {"NUL", kNotRegularFile},
      {"CON", ""},  // a console opens and is refused; without one (Wine's) it fails to open
      {"\\\\.\\pipe\\cubegen-none", SystemReason(ERROR_FILE_NOT_FOUND)},
      {dir_, SystemReason(ERROR_ACCESS_DENIED)},
  };
  for (const auto& [path, reason] : cases) testing::ExpectLoadRefused(list, path, reason);
}

TEST_F(WindowsFileTest, AnyUnicodeFolderNameIsRead) {
  // Latin, CJK and a character outside the 16-bit range (a surrogate pair).
  const std::string folder = dir_ + "\\W\xC3\xBCrfel \xE7\xAB\x8B\xE6\x96\xB9 \xF0\x9F\x98\x80";
  ASSERT_TRUE(std::filesystem::create_directory(U8(folder)));
  const std::string file = folder + "\\1.s";
  { std::ofstream(U8(file), std::ios::binary) << "one\r\ntwo"; }
  TStrings list;
  LoadTemplate(list, file, OpenInputFile);
  EXPECT_EQ(list.Text(), "one\r\ntwo\r\n");
  try {
    LoadTemplate(list, folder + "\\2.s", OpenInputFile);
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.what(), "Cannot open file " + folder + "\\2.s");
  }
}

// A template that another program holds open for writing is not read: the
// open fails, and reading it once the writer is done works again.
TEST_F(WindowsFileTest, AFileOpenForWritingIsNotRead) {
  const std::string path = Path("1.s");
  testing::WriteBytes(path, "line");
  const HANDLE writer =
      ::CreateFileW(std::filesystem::path(path).c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  TStrings list;
  list.SetText("kept");
  testing::ExpectLoadRefused(list, path, SystemReason(ERROR_SHARING_VIOLATION));
  ::CloseHandle(writer);
  LoadTemplate(list, path, OpenInputFile);
  EXPECT_EQ(list.Text(), "line\r\n");
}

}  // namespace
}  // namespace cubegen
