// The window program's command line.

#include "app/window_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/path.h"
#include "platform/template_folder.h"

namespace cubegen {
namespace {

// The options in one line, so a case reads as a table row.
std::string Read(const std::vector<std::string>& args) {
  try {
    const WindowOptions options = ReadWindowOptions(args);
    std::string out = options.action == WindowOptions::Action::kWindow ? "window"
                      : options.action == WindowOptions::Action::kHelp ? "help"
                                                                       : "version";
    return out + " templates=" + options.templates.value_or("(none)");
  } catch (const Exception& e) {
    return std::string("error: ") + e.what();
  }
}

TEST(WindowOptionsTest, Table) {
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
      {{}, "window templates=(none)"},
      {{"-t", root + "t dir"}, "window templates=" + root + "t dir"},
      {{"--templates", root + "t"}, "window templates=" + root + "t"},
      {{"--templates=" + root + "t"}, "window templates=" + root + "t"},
      {{"-t" + root + "t"}, "window templates=" + root + "t"},
      {{"-t", "-h"}, "window templates=" + cwd + s + "-h"},
      {{"-t", "rel" + s + "t"}, "window templates=" + cwd + s + "rel" + s + "t"},
      // Letters beyond ASCII come out as they went in, from the root or not.
      {{"-t", root + "Vorlagen" + s + "W\u00FCrfel"},
       "window templates=" + root + "Vorlagen" + s + "W\u00FCrfel"},
      {{"-t", "\u03BA\u03CD\u03B2\u03BF\u03C2"},
       "window templates=" + cwd + s + "\u03BA\u03CD\u03B2\u03BF\u03C2"},
      {{"-t", root + "t", "--"}, "window templates=" + root + "t"},
      {{"--temp", root + "t"}, "window templates=" + root + "t"},
      {{"-h"}, "help templates=(none)"},
      {{"--help", "-t", root + "t"}, "help templates=" + root + "t"},
      {{"--version"}, "version templates=(none)"},
      {{"--vers"}, "version templates=(none)"},

      // The reader is the command's: the same rules and messages.
      {{"-hV"}, "error: Options -h and -V exclude each other; see --help"},
      {{"-x"}, "error: Unknown option -x; see --help"},
      {{"-c"}, "error: Unknown option -c; see --help"},
      {{"-t"}, "error: Option -t needs a value; see --help"},
      {{"--help=yes"}, "error: Option --help takes no value; see --help"},
      {{"-t", "/a", "--templates=/b"}, "error: Option --templates given twice; see --help"},
      {{"/t"}, "error: Unexpected argument /t; see --help"},
      {{"/?"}, "help templates=(none)"},
  };
#ifndef _WIN32
  // A name that is not UTF-8 keeps its bytes (Windows gives names in UTF-16).
  cases.push_back({{"-t", "/t\xE9\xFF"}, "window templates=/t\xE9\xFF"});
#endif
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.args), c.expected) << ::testing::PrintToString(c.args);
  }
}

TEST(WindowOptionsTest, HelpNamesEveryOptionAndVersionTheProject) {
  const std::string help = WindowHelpText();
  for (const char* word : {"-t, --templates DIR", "-h, --help", "-V, --version"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  EXPECT_TRUE(help.ends_with(TemplateFolderHelp(ProgramTemplatePlaces()))) << help;
  EXPECT_EQ(WindowVersionText(), "cubegen " CUBEGEN_PROJECT_VERSION "\n");
}

}  // namespace
}  // namespace cubegen
