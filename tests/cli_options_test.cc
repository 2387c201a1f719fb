#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"
#include "platform/template_folder.h"

namespace cubegen {
namespace {

// The options in one line, so a case reads as a table row.
std::string Describe(const Options& options) {
  std::string out = options.mode == Mode::kGenerate ? "generate"
                    : options.mode == Mode::kCheck  ? "check"
                    : options.mode == Mode::kHelp   ? "help"
                                                    : "version";
  out += " templates=" + options.templates.value_or("(none)");
  out += " output=" + options.output.value_or("(none)");
  return out;
}

std::string Parse(const std::vector<std::string>& args) {
  try {
    return Describe(ParseOptions(args));
  } catch (const UsageError& e) {
    return std::string("usage: ") + e.what();
  }
}

// The reader's rules, through the command's table.
TEST(CliOptionsTest, Table) {
  const struct {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{}, "generate templates=(none) output=(none)"},
      {{"--templates", "t dir"}, "generate templates=t dir output=(none)"},
      {{"-t", "t dir"}, "generate templates=t dir output=(none)"},
      {{"-tdir", "-oout"}, "generate templates=dir output=out"},
      {{"--output=o", "--templates=t"}, "generate templates=t output=o"},
      {{"--temp", "t", "--out=o"}, "generate templates=t output=o"},
      {{"--output", "--help"}, "generate templates=(none) output=--help"},
      {{"-o", "-h"}, "generate templates=(none) output=-h"},
      {{"--output=a=b"}, "generate templates=(none) output=a=b"},
      {{"-o", "-"}, "generate templates=(none) output=(none)"},
      {{"--output=-", "-t", "-"}, "generate templates=- output=(none)"},
      {{"-t", "d", "--"}, "generate templates=d output=(none)"},
      {{"--"}, "generate templates=(none) output=(none)"},
      {{"--help"}, "help templates=(none) output=(none)"},
      {{"-h"}, "help templates=(none) output=(none)"},
      {{"--he"}, "help templates=(none) output=(none)"},
      {{"--output", "o", "--help"}, "help templates=(none) output=o"},
      {{"--version", "-V"}, "version templates=(none) output=(none)"},
      {{"--check"}, "check templates=(none) output=(none)"},
      {{"-ct", "t"}, "check templates=t output=(none)"},
      {{"--templates=t", "--ch"}, "check templates=t output=(none)"},

      {{"--bogus"}, "usage: Unknown option --bogus; see --help"},
      {{"--bogus=1"}, "usage: Unknown option --bogus; see --help"},
      {{"-x"}, "usage: Unknown option -x; see --help"},
      {{"-cxh"}, "usage: Unknown option -x; see --help"},
      {{"-v"}, "usage: Unknown option -v; see --help"},
      {{"--templates"}, "usage: Option --templates needs a value; see --help"},
      {{"-c", "-t"}, "usage: Option -t needs a value; see --help"},
      {{"--output="}, "usage: Option --output needs a value; see --help"},
      {{"-o", ""}, "usage: Option -o needs a value; see --help"},
      {{"--output", "a", "--output=b"}, "usage: Option --output given twice; see --help"},
      {{"--output", "a", "-o", "-"}, "usage: Option -o given twice; see --help"},
      {{"-t", "a", "--templ", "b"}, "usage: Option --templates given twice; see --help"},
      {{"--help=yes"}, "usage: Option --help takes no value; see --help"},
      {{"--vers=1"}, "usage: Option --version takes no value; see --help"},
      {{"--help", "--version"}, "usage: Options --help and --version exclude each other; see --help"},
      {{"-ch"}, "usage: Options -c and -h exclude each other; see --help"},
      {{"--check", "--output", "o"}, "usage: Option --output does not go with --check; see --help"},
      {{"-o", "-", "-c"}, "usage: Option -o does not go with -c; see --help"},
      {{"script.txt"}, "usage: Unexpected argument script.txt; see --help"},
      {{"-c", "script.txt", "-t", "t"}, "usage: Unexpected argument script.txt; see --help"},
      {{"--", "-c"}, "usage: Unexpected argument -c; see --help"},
      {{"-"}, "usage: Unexpected argument -; see --help"},
      {{""}, "usage: Unexpected argument ; see --help"},
      // "/?" is -h, as Windows programs take it, but only as an option.
      {{"/?"}, "help templates=(none) output=(none)"},
      {{"-t", "t", "/?"}, "help templates=t output=(none)"},
      {{"-t", "/?"}, "generate templates=/? output=(none)"},
      {{"-c", "/?"}, "usage: Options -c and /? exclude each other; see --help"},
      {{"--", "/?"}, "usage: Unexpected argument /?; see --help"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(c.args), c.expected) << ::testing::PrintToString(c.args);
  }
}

TEST(CliOptionsTest, HelpNamesEveryOptionAndVersionTheProject) {
  const std::string help = HelpText();
  for (const char* word :
       {"-t, --templates DIR", "-o, --output FILE", "-c, --check", "-h, --help", "-V, --version"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  // Last, the folders the templates are read from without -t, in order.
  EXPECT_TRUE(help.ends_with(TemplateFolderHelp(ProgramTemplatePlaces()))) << help;
  EXPECT_EQ(VersionText(), "cubegen-cli " CUBEGEN_PROJECT_VERSION "\n");
}

}  // namespace
}  // namespace cubegen
