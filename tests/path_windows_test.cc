#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/path.h"

namespace cubegen {
namespace {

// A drive root keeps its backslash, as "C:" alone would mean the current folder of that drive;
// JoinPath then adds no second one.
TEST(PathTest, FolderNameAndJoin) {
  const struct {
    std::string path, folder, name;
  } cases[] = {
      {"C:\\Tools\\bin\\GEN.EXE", "C:\\Tools\\bin", "GEN.EXE"},
      {"C:\\Tools", "C:\\", "Tools"},
      {"C:\\", "C:\\", ""},
      {"C:/Tools/gen.exe", "C:/Tools", "gen.exe"},
      {"\\\\server\\share\\gen.exe", "\\\\server\\share", "gen.exe"},
      {"cubegen.exe", ".", "cubegen.exe"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParentFolder(c.path), c.folder) << c.path;
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
  }
  EXPECT_EQ(JoinPath("C:\\Program Files\\cubegen", "1.s"), "C:\\Program Files\\cubegen\\1.s");
  EXPECT_EQ(JoinPath("C:\\", "4.s"), "C:\\4.s");
}

// Letters beyond ASCII come back as given (mingw's std::filesystem on a
// narrow string encodes each twice); the current folder and drive are C:\.
TEST(PathTest, AbsolutePath) {
  wchar_t before[MAX_PATH];
  ASSERT_NE(::GetCurrentDirectoryW(MAX_PATH, before), 0u);
  ASSERT_TRUE(::SetCurrentDirectoryW(L"C:\\"));
  const struct {
    std::string path, absolute;
  } cases[] = {
      {"C:\\Vorlagen\\W\u00FCrfel", "C:\\Vorlagen\\W\u00FCrfel"},
      {"C:/Vorlagen/./alt/../W\u00FCrfel", "C:\\Vorlagen\\W\u00FCrfel"},
      {"W\u00FCrfel\\\u03BA\u03CD\u03B2\u03BF\u03C2",
       "C:\\W\u00FCrfel\\\u03BA\u03CD\u03B2\u03BF\u03C2"},
      {"\\Vorlagen", "C:\\Vorlagen"},
      {"\\\\server\\share\\t", "\\\\server\\share\\t"},
      // A folder named like a device stays a folder.
      {"C:\\Vorlagen\\nul", "C:\\Vorlagen\\nul"},
      {"con", "C:\\con"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AbsolutePath(c.path), c.absolute) << c.path;
  ::SetCurrentDirectoryW(before);
}

}  // namespace
}  // namespace cubegen
