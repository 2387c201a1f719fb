#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/path.h"

namespace cubegen {
namespace {

TEST(PathTest, FolderNameAndJoin) {
  const struct {
    std::string path, folder, name;
  } cases[] = {
      {"/opt/cubegen/bin/cubegen", "/opt/cubegen/bin", "cubegen"},
      {"/usr", "/", "usr"},
      {"/", "/", ""},
      {"cubegen", ".", "cubegen"},
      {"bin/cubegen.1.2", "bin", "cubegen.1.2"},
      {"C:\\Tools\\GEN.EXE", ".", "C:\\Tools\\GEN.EXE"},  // a backslash is part of a name here
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParentFolder(c.path), c.folder) << c.path;
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
  }
  EXPECT_EQ(JoinPath("/opt/cubegen/bin", "1.s"), "/opt/cubegen/bin/1.s");
  EXPECT_EQ(JoinPath("/", "4.s"), "/4.s");
}

// Relative paths are taken from the current folder, byte for byte: nothing
// is resolved, as the system resolves ".." only after symlinks.
TEST(PathTest, AbsolutePath) {
  const std::unique_ptr<char, decltype(&std::free)> current(::getcwd(nullptr, 0), &std::free);
  ASSERT_TRUE(current);
  const std::string cwd = current.get();
  const struct {
    std::string path, absolute;
  } cases[] = {
      {"/opt/W\u00FCrfel", "/opt/W\u00FCrfel"},
      {"/a/../b/./", "/a/../b/./"},
      {"W\u00FCrfel", cwd + "/W\u00FCrfel"},
      {"../t\xE9\xFF", cwd + "/../t\xE9\xFF"},
      {".", cwd},
      {"././/x/./", cwd + "//x/./"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AbsolutePath(c.path), c.absolute) << c.path;
}

}  // namespace
}  // namespace cubegen
