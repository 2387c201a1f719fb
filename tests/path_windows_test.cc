#include <gtest/gtest.h>

#include <string>

#include "platform/path.h"

namespace cubegen {
namespace {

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

}  // namespace
}  // namespace cubegen
