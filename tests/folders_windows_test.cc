// The user's data folder on Windows: %APPDATA%, as UTF-8.

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/folders.h"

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

}  // namespace
}  // namespace cubegen
