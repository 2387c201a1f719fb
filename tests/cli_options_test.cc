#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"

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

TEST(CliOptionsTest, Table) {
  const struct {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{}, "generate templates=(none) output=(none)"},
      {{"--templates", "t dir"}, "generate templates=t dir output=(none)"},
      {{"--output=o", "--templates=t"}, "generate templates=t output=o"},
      {{"--output", "--help"}, "generate templates=(none) output=--help"},
      {{"--output=a=b"}, "generate templates=(none) output=a=b"},
      {{"--help"}, "help templates=(none) output=(none)"},
      {{"--output", "o", "--help"}, "help templates=(none) output=o"},
      {{"--version", "--version"}, "version templates=(none) output=(none)"},
      {{"--check"}, "check templates=(none) output=(none)"},
      {{"--templates=t", "--check"}, "check templates=t output=(none)"},

      {{"--bogus"}, "usage: Unknown option --bogus; see --help"},
      {{"--bogus=1"}, "usage: Unknown option --bogus; see --help"},
      {{"-h"}, "usage: Unknown option -h; see --help"},
      {{"--templates"}, "usage: Option --templates needs a value"},
      {{"--output="}, "usage: Option --output needs a value"},
      {{"--output", "a", "--output=b"}, "usage: Option --output given twice"},
      {{"--help=yes"}, "usage: Option --help takes no value"},
      {{"--help", "--version"}, "usage: Options --help and --version exclude each other"},
      {{"--check", "--help"}, "usage: Options --check and --help exclude each other"},
      {{"--check", "--output", "o"}, "usage: Option --output does not go with --check"},
      {{"script.txt"}, "usage: Unexpected argument script.txt"},
      {{"-"}, "usage: Unexpected argument -"},
      {{""}, "usage: Unexpected argument "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(c.args), c.expected) << ::testing::PrintToString(c.args);
  }
}

TEST(CliOptionsTest, HelpNamesEveryOptionAndVersionTheProject) {
  const std::string help = HelpText();
  for (const char* word : {"--templates DIR", "--output FILE", "--check", "--help", "--version"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(VersionText(), "cubegen-cli " CUBEGEN_PROJECT_VERSION "\n");
}

}  // namespace
}  // namespace cubegen
