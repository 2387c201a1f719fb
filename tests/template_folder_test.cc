// The template-folder rule over real folders: which place wins, and what
// counts as holding a set.

#include "frontend/template_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "test_util.h"

namespace cubegen {
namespace {

namespace fs = std::filesystem;

// What a place holds: nothing (no folder at all), an empty folder, a folder
// with 2.s to 4.s but no 1.s, one whose 1.s is a folder, or a set.
enum class Holds { kNoFolder, kEmpty, kNo1s, k1sFolder, kSet };

class TemplateFolderTest : public testing::TempDirTest {
 protected:
  // The place `name` in the test's folder, made to hold `holds`.
  std::string Place(const std::string& name, Holds holds) {
    const std::string folder = Path(name);
    if (holds == Holds::kNoFolder) return folder;
    fs::create_directory(folder);
    if (holds == Holds::kSet) testing::WriteTemplates(folder, "1", "2", "3", "4");
    if (holds == Holds::kNo1s) {
      testing::WriteTemplates(folder, "1", "2", "3", "4");
      fs::remove(fs::path(folder) / "1.s");
    }
    if (holds == Holds::k1sFolder) fs::create_directory(fs::path(folder) / "1.s");
    return folder;
  }
};

TEST_F(TemplateFolderTest, FirstPlaceHoldingOneSWinsAndTemplatesOptionBeatsAll) {
  using enum Holds;
  struct Case {
    const char* what;
    bool given;  // -t names a folder of its own, an empty one
    Holds program, user, installed;
    bool noUser;           // the system names no user folder
    const char* expected;  // "given", "program", "user" or "installed"
  };
  const Case cases[] = {
      {"-t wins, even over sets", true, kSet, kSet, kSet, false, "given"},
      {"a portable copy or the build tree", false, kSet, kSet, kSet, false, "program"},
      {"the user's set before the examples", false, kEmpty, kSet, kSet, false, "user"},
      {"the examples after installing", false, kEmpty, kNoFolder, kSet, false, "installed"},
      {"1.s is the sign of a set", false, kNo1s, kNo1s, kSet, false, "installed"},
      {"a folder named 1.s is no set", false, k1sFolder, k1sFolder, kSet, false, "installed"},
      {"no set: the program's folder", false, kNo1s, kEmpty, kNoFolder, false, "program"},
      {"no set, no home", false, kEmpty, kEmpty, kEmpty, true, "program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    const TemplatePlaces places{Place("program", c.program),
                                c.noUser ? std::string() : Place("user", c.user),
                                Place("installed", c.installed)};
    const std::optional<std::string> given =
        c.given ? std::optional(Place("given", kEmpty)) : std::nullopt;
    EXPECT_EQ(TemplateFolder(given, places), Path(c.expected));
  }
}

TEST(TemplateFolderHelpTest, ListsTheFoldersInTheRulesOrder) {
  EXPECT_EQ(TemplateFolderHelp({"/opt/cg/bin", "", "/opt/cg/share/cubegen/templates"}),
            "Without -t, the templates are read from the first of these folders that\n"
            "holds a 1.s (from the first when none does):\n"
            "  this program's folder  /opt/cg/bin\n"
            "  your own set           (no home folder)\n"
            "  the examples           /opt/cg/share/cubegen/templates\n"
            "To start a set of your own, copy the examples into your folder and edit\n"
            "them there.\n");
}

}  // namespace
}  // namespace cubegen
