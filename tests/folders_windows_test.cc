// The user's data folder on Windows: %APPDATA%, as UTF-8; why a name is no
// folder.

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/folders.h"
#include "platform/system_reason.h"
#include "platform/wide_windows.h"
#include "test_util.h"

namespace cubegen {
namespace {

TEST(FoldersWindowsTest, UserFolderIsAppData) {
  wchar_t old[32768];
  const DWORD oldLength = ::GetEnvironmentVariableW(L"APPDATA", old, 32768);
  // A folder name beyond ASCII comes back as UTF-8.
  ::SetEnvironmentVariableW(L"APPDATA", L"C:\\Users\\J\u00f6rg\\AppData\\Roaming");
  EXPECT_EQ(UserDataFolder(), "C:\\Users\\J\xc3\xb6rg\\AppData\\Roaming");
  ::SetEnvironmentVariableW(L"APPDATA", nullptr);
  EXPECT_EQ(UserDataFolder(), "");
  ::SetEnvironmentVariableW(L"APPDATA", oldLength ? old : nullptr);
}

class WhyNoFolderTest : public testing::TempDirTest {};

TEST_F(WhyNoFolderTest, NamesTheReasonAndTakesAFolderNamedLikeADevice) {
  testing::WriteBytes(Path("file"), "");
  // Made through the name the system does not read as the device.
  ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + Wide(Path("nul"))).c_str(), nullptr));
  const struct {
    std::string path;
    std::string why;
  } cases[] = {
      {dir_, ""},
      {Path("nul"), ""},
      {Path("missing"), SystemReason(ERROR_FILE_NOT_FOUND)},
      {Path("file"), SystemReason(ERROR_DIRECTORY)},
  };
  for (const auto& c : cases) EXPECT_EQ(WhyNoFolder(c.path), c.why) << c.path;
  ::RemoveDirectoryW((L"\\\\?\\" + Wide(Path("nul"))).c_str());
}

}  // namespace
}  // namespace cubegen
