// The application's title from the program file's name, on the toolkit the
// test is built for (each maps the letters' case its own way).

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "widgets/toolkit.h"

namespace cubegen {
namespace {

TEST(TitleTest, NameWithoutFolderCutAtTheFirstPeriodRestLowerCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"GEN.EXE", "Gen"},
      {"tool.two.exe", "tool"},
      {"/usr/local/bin/cubegen", "cubegen"},
      {"/opt/My.Tools/PROGRAM", "Program"},  // a period in a folder does not count
      {"/opt/x/mIXED.Case", "mixed"},
      // The first letter stays as it is, however many bytes it takes.
      {"/opt/x/\xC3\x89"
       "COLE.v2.exe",
       "\xC3\x89"
       "cole"},
      {"/opt/x/\xC3\x84", "\xC3\x84"},
      {"/opt/x/\xF0\x9D\x90\x80XY", "\xF0\x9D\x90\x80xy"},
      {"/opt/x/.hidden", ""},
      {"", ""},
  };
  for (const auto& [file, title] : cases) {
    EXPECT_EQ(TApplication::TitleFor(file), title) << file;
  }
}

}  // namespace
}  // namespace cubegen
