// cubegen-cli's own options (-o, -c) over the shared reader, and its help.

#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/template_folder.h"

namespace cubegen {
namespace {

// The options in one line, so a case reads as a table row.
std::string Parse(const std::vector<std::string>& args) {
  Options options;
  if (const auto end = ReadOptions(args, options)) return "end: " + end->text;
  return std::string(options.mode == Mode::kCheck ? "check" : "generate") +
         " output=" + options.output.value_or("(none)");
}

TEST(CliOptionsTest, OwnRows) {
  const struct {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{}, "generate output=(none)"},
      {{"-o", "out"}, "generate output=out"},
      {{"--out=o"}, "generate output=o"},
      // "-" names standard output.
      {{"-o", "-"}, "generate output=(none)"},
      {{"--output=-", "-t", "."}, "generate output=(none)"},
      {{"--check"}, "check output=(none)"},
      {{"-ct", "."}, "check output=(none)"},
      {{"--check", "--output", "o"},
       "end: cubegen-cli: Option --output does not go with --check; see --help.\n"},
      {{"-o", "-", "-c"}, "end: cubegen-cli: Option -o does not go with -c; see --help.\n"},
      {{"-ch"}, "end: cubegen-cli: Options -c and -h exclude each other; see --help.\n"},
      {{"-V"}, "end: cubegen-cli " CUBEGEN_PROJECT_VERSION "\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(c.args), c.expected) << ::testing::PrintToString(c.args);
  }
}

TEST(CliOptionsTest, HelpText) {
  EXPECT_EQ(HelpText(kCommandFront), R"(Usage: cubegen-cli [-t DIR] [-o FILE]
       cubegen-cli -c [-t DIR]
       cubegen-cli -h | -V

Writes the script of the cube model: the templates 1.s, 2.s, 3.s and 4.s
with the blocks generated for the cubes between them, 4.s once for each of
the 27 cubes, every line followed by CR LF.

  -t, --templates DIR  the folder holding 1.s to 4.s (default: below)
  -o, --output FILE    write the script to FILE; FILE is replaced only once
                       the whole script is written (default, and for "-":
                       standard output)
  -c, --check          list the names the generated lines use that no
                       template mentions, grouped by kind. A name is
                       mentioned when it stands as a whole word (a maximal
                       run of letters, digits and "_") in a line of 1.s, 2.s
                       or 3.s, or in a copy of 4.s after each "c1" is
                       replaced by the cube's prefix; names in generated
                       lines do not count
  -h, --help           show this text
  -V, --version        show the version

Long options may be shortened to any unambiguous prefix; "--" ends the
options.

Exit status: 0 when the script was written (-c: when no name is missing);
1 when -c found missing names; 2 on any failure, with the reason on
standard error, nothing on standard output and FILE as it was.

)" + TemplateFolderHelp(ProgramTemplatePlaces()));
}

}  // namespace
}  // namespace cubegen
