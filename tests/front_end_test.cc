// What both programs do with their command line before their own work: the
// shared rows, -t made absolute, the help's layout, and the early ends.

#include "frontend/front_end.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/template_folder.h"
#include "platform/path.h"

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
  return out + " templates=" + options.templateFolder;
}

TEST(FrontEndTest, TemplatesOptionIsMadeAbsoluteAtStart) {
  const std::u8string current = std::filesystem::current_path().u8string();
  const std::string cwd(current.begin(), current.end());
  const std::string s(1, PathSeparator());
  // A folder from the root, as each system writes one.
#ifdef _WIN32
  const std::string root = "C:\\";
#else
  const std::string root = "/";
#endif
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  std::vector<Case> cases = {
      {{"-t", root + "t dir"}, "none templates=" + root + "t dir"},
      {{"--templates=" + root + "t"}, "none templates=" + root + "t"},
      {{"-t", "-h"}, "none templates=" + cwd + s + "-h"},
      {{"-t", "rel" + s + "t"}, "none templates=" + cwd + s + "rel" + s + "t"},
      {{"-ct", "t"}, "c templates=" + cwd + s + "t"},
      // Letters beyond ASCII come out as they went in, from the root or not.
      {{"-t", root + "Vorlagen" + s + "W\u00FCrfel"},
       "none templates=" + root + "Vorlagen" + s + "W\u00FCrfel"},
      {{"-t", "\u03BA\u03CD\u03B2\u03BF\u03C2"},
       "none templates=" + cwd + s + "\u03BA\u03CD\u03B2\u03BF\u03C2"},
  };
#ifndef _WIN32
  // A name that is not UTF-8 keeps its bytes (Windows gives names in UTF-16).
  cases.push_back({{"-t", "/t\xE9\xFF"}, "none templates=/t\xE9\xFF"});
#endif
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.args), c.expected) << ::testing::PrintToString(c.args);
  }
  // Without -t, the rule over the program's own places.
  EXPECT_EQ(Read({}), "none templates=" + TemplateFolder(std::nullopt, ProgramTemplatePlaces()));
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
