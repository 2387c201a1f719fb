// What both programs do with their command line before their own work: the
// shared rows, -t made absolute, the help's layout, and the early ends.

#include "frontend/front_end.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/template_folder.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "test_util.h"

namespace cubegen {
namespace {

constexpr KnownOption kOwnRows[] = {{'c', "check", "", "check\nthe templates"}};
const ProgramFront kDemo{"demo", "Usage: demo\n\n", kOwnRows, "Notes.\n\n"};

// What the front end made of `args`, in one line, so a case reads as a row.
std::string Read(const std::vector<std::string>& args) {
  FrontOptions options;
  if (const auto end = ReadFrontEnd(kDemo, args, options)) {
    return (end->error ? "error " : "end ") + std::to_string(end->status) + ": " + end->text;
  }
  std::string out = options.mode ? std::string{options.mode} : "none";
  for (const auto& [letter, value] : options.values) out += std::string(" ") + letter;
  return out + " templates=" + options.templates.folder;
}

// Run in a folder of its own, which is the current folder while it runs,
// so that relative -t folders can be made there.
class FrontEndFolderTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    testing::TempDirTest::SetUp();
    before_ = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::u8path(dir_));
    const std::u8string current = std::filesystem::current_path().u8string();
    cwd_.assign(current.begin(), current.end());
  }
  void TearDown() override {
    std::filesystem::current_path(before_);
    testing::TempDirTest::TearDown();
  }
  // Makes the folder `name` (UTF-8), relative to the current folder or not.
  static void MakeFolder(const std::string& name) {
    std::filesystem::create_directories(
        std::filesystem::path(std::u8string(name.begin(), name.end())));
  }

  std::filesystem::path before_;
  std::string cwd_;
};

TEST_F(FrontEndFolderTest, TemplatesOptionIsMadeAbsoluteAtStart) {
  const std::string s(1, PathSeparator());
  // A folder from the root, as each system writes one: inside the test's.
  const std::string root = cwd_ + s + "root" + s;
  struct Case {
    std::vector<std::string> args;
    std::string folder;  // made before, as the result names it
  };
  std::vector<Case> cases = {
      {{"-t", root + "t dir"}, root + "t dir"},
      {{"--templates=" + root + "t"}, root + "t"},
      {{"-t", "-h"}, cwd_ + s + "-h"},
      {{"-t", "rel" + s + "t"}, cwd_ + s + "rel" + s + "t"},
      {{"-ct", "t"}, cwd_ + s + "t"},
      // Letters beyond ASCII come out as they went in, from the root or not.
      {{"-t", root + "Vorlagen" + s + "W\u00FCrfel"}, root + "Vorlagen" + s + "W\u00FCrfel"},
      {{"-t", "\u03BA\u03CD\u03B2\u03BF\u03C2"}, cwd_ + s + "\u03BA\u03CD\u03B2\u03BF\u03C2"},
  };
#ifndef _WIN32
  // A name that is not UTF-8 keeps its bytes (Windows gives names in UTF-16).
  cases.push_back({{"-t", root + "t\xE9\xFF"}, root + "t\xE9\xFF"});
#endif
  for (const auto& c : cases) {
    MakeFolder(c.folder);
    const std::string mode = c.args[0] == "-ct" ? "c" : "none";
    EXPECT_EQ(Read(c.args), mode + " templates=" + c.folder) << ::testing::PrintToString(c.args);
  }
  // Without -t, the rule over the program's own places.
  EXPECT_EQ(Read({}), "none templates=" + TemplateFolder(std::nullopt, ProgramTemplatePlaces()));
}

TEST_F(FrontEndFolderTest, TemplatesOptionNamingNoFolderEndsTheProgram) {
  const std::string s(1, PathSeparator());
  testing::WriteBytes(Path("file"), "");
  const struct {
    std::string given;
    std::string why;
  } cases[] = {
      {"missing", WhyNoFolder(cwd_ + s + "missing")},
      {"file", WhyNoFolder(cwd_ + s + "file")},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.why.empty()) << c.given;
    EXPECT_EQ(Read({"-t", c.given}), "error 2: demo: Cannot open template folder " + cwd_ + s +
                                         c.given + ": " + c.why + ".\n");
  }
  // The reasons differ: one for a name that is not there, one for a file.
  EXPECT_NE(cases[0].why, cases[1].why);
  // Help and version come first, whatever -t names.
  EXPECT_EQ(Read({"-t", "missing", "-V"}), "end 0: demo " CUBEGEN_PROJECT_VERSION "\n");
}

TEST(FrontEndTest, HelpVersionAndMistakesEndTheProgram) {
  const std::string help =
      "Usage: demo\n\n"
      "  -t, --templates DIR  the folder holding 1.s to 4.s (default: below)\n"
      "  -c, --check          check\n"
      "                       the templates\n"
      "  -h, --help           show this text\n"
      "  -V, --version        show the version\n"
      "\n"
      "Notes.\n\n" +
      TemplateFolderHelp(ProgramTemplatePlaces(),
                         TemplateFolder(std::nullopt, ProgramTemplatePlaces()));
  EXPECT_EQ(HelpText(kDemo), help);
  std::string withT = help.substr(0, help.find("To start")) + "In use: " + AbsolutePath("/x") +
                      "\n" + help.substr(help.find("To start"));
  if (const std::size_t mark = withT.find("\n* "); mark != std::string::npos) withT[mark + 1] = ' ';
  const struct {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{"-h"}, "end 0: " + help},
      // With -t the help names that folder as the one in use.
      {{"/?", "-t", "/x"}, "end 0: " + withT},
      {{"--vers"}, "end 0: demo " CUBEGEN_PROJECT_VERSION "\n"},
      {{"-x"}, "error 2: demo: Unknown option -x; see --help.\n"},
      {{"-c", "-V"}, "error 2: demo: Options -c and -V exclude each other; see --help.\n"},
      {{"-o", "f"}, "error 2: demo: Unknown option -o; see --help.\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.args), c.expected) << ::testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace cubegen
