// The template-folder rule over real folders: which place wins, and what
// counts as holding a set.

#include "frontend/template_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/path.h"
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

// Why a folder was chosen, and which folders holding a set without its
// 1.s were passed over on the way (the chosen one never).
TEST_F(TemplateFolderTest, ChoiceSaysWhyAndWhatItPassedOver) {
  using enum Holds;
  using enum FolderReason;
  const struct {
    bool given;
    Holds program, user, installed;
    FolderReason why;
    std::vector<std::string> passedOver;  // "<place>: <held names>"
  } cases[] = {
      {true, kNo1s, kNo1s, kSet, kGiven, {}},
      {false, kSet, kNo1s, kSet, kProgram, {}},
      {false, kEmpty, kSet, kSet, kUser, {}},
      {false, kNo1s, kNo1s, kSet, kInstalled, {"program: 2.s 3.s 4.s", "user: 2.s 3.s 4.s"}},
      {false, kNo1s, k1sFolder, kNo1s, kNoSet, {"installed: 2.s 3.s 4.s"}},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    const TemplatePlaces places{Place("program", c.program), Place("user", c.user),
                                Place("installed", c.installed)};
    const TemplateChoice choice = ChooseTemplateFolder(
        c.given ? std::optional(Place("given", kEmpty)) : std::nullopt, places);
    EXPECT_EQ(choice.why, c.why) << ReasonText(c.why);
    std::vector<std::string> passed;
    for (const PassedOverFolder& p : choice.passedOver) {
      std::string line = fs::path(p.folder).filename().string() + ":";
      for (const std::string& name : p.holds) line += " " + name;
      passed.push_back(line);
    }
    EXPECT_EQ(passed, c.passedOver) << ReasonText(c.why);
  }
  // The warning names the first file not read and where the set comes from.
  const TemplateChoice choice{"/usr/share/t",
                              FolderReason::kInstalled,
                              {{"/h/t", FolderReason::kUser, {"2.s", "4.s"}},
                               {"/opt/bin", FolderReason::kProgram, {"3.s"}}}};
  std::vector<std::string> lines;
  for (const TemplateWarning& w : PassedOverWarnings(choice)) lines.push_back(w.Line());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       JoinPath("/h/t", "2.s") +
                           ": warning: not read (nor 4.s): your own set holds no 1.s; the "
                           "templates come from /usr/share/t (the installed examples)",
                       JoinPath("/opt/bin", "3.s") +
                           ": warning: not read: the program's folder holds no 1.s; the "
                           "templates come from /usr/share/t (the installed examples)"}));
}

TEST(TemplateFolderHelpTest, ListsTheFoldersInTheRulesOrderAndMarksTheOneInUse) {
  const TemplatePlaces places{"/opt/cg/bin", "", "/opt/cg/share/cubegen/templates"};
  const std::string head =
      "Without -t, the templates are read from the first of these folders that\n"
      "holds a 1.s (from the first when none does); * marks the one in use:\n";
  const std::string tail =
      "To start a set of your own, copy the examples into your folder and edit\n"
      "them there.\n";
  EXPECT_EQ(TemplateFolderHelp(places, "/opt/cg/share/cubegen/templates"),
            head +
                "  this program's folder  /opt/cg/bin\n"
                "  your own set           (no home folder)\n"
                "* the examples           /opt/cg/share/cubegen/templates\n" +
                tail);
  EXPECT_EQ(TemplateFolderHelp(places, "/home/me/cube"),
            head +
                "  this program's folder  /opt/cg/bin\n"
                "  your own set           (no home folder)\n"
                "  the examples           /opt/cg/share/cubegen/templates\n"
                "In use: /home/me/cube\n" +
                tail);
}

}  // namespace
}  // namespace cubegen
