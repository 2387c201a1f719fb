// The window program's command line.

#include "app/window_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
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
  const std::string cwd = std::filesystem::current_path().string();
  const struct {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{}, "window templates=(none)"},
      {{"-t", "/t dir"}, "window templates=/t dir"},
      {{"--templates", "/t"}, "window templates=/t"},
      {{"--templates=/t"}, "window templates=/t"},
      {{"-t/t"}, "window templates=/t"},
      {{"-t", "-h"}, "window templates=" + cwd + "/-h"},
      {{"-t", "rel/t"}, "window templates=" + cwd + "/rel/t"},
      // A name that is not UTF-8 keeps its bytes.
      {{"-t", "/t\xE9\xFF"}, "window templates=/t\xE9\xFF"},
      {{"-t", "/t", "--"}, "window templates=/t"},
      {{"--temp", "/t"}, "window templates=/t"},
      {{"-h"}, "help templates=(none)"},
      {{"--help", "-t", "/t"}, "help templates=/t"},
      {{"--version"}, "version templates=(none)"},
      {{"--vers"}, "version templates=(none)"},

      // The reader is the command's: the same rules and messages.
      {{"-hV"}, "error: Options -h and -V exclude each other"},
      {{"-x"}, "error: Unknown option -x; see --help"},
      {{"-c"}, "error: Unknown option -c; see --help"},
      {{"-t"}, "error: Option -t needs a value"},
      {{"--help=yes"}, "error: Option --help takes no value"},
      {{"-t", "/a", "--templates=/b"}, "error: Option --templates given twice"},
      {{"/t"}, "error: Unexpected argument /t"},
  };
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
