#include <gtest/gtest.h>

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

}  // namespace
}  // namespace cubegen
