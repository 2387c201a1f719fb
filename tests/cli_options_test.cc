// cubegen-cli's own options (-o, -c) over the shared reader, and its help.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"
#include "frontend/template_folder.h"
#include "platform/path.h"

namespace cubegen {
namespace {

// The options in one line, so a case reads as a table row.
std::string Parse(const std::vector<std::string>& args) {
  Options options;
  if (const auto end = ReadOptions(args, options)) return "end: " + end->text;
  static const char* const kModes[] = {"generate", "check", "watch", "where", "init"};
  std::string out = std::string(kModes[static_cast<int>(options.mode)]) +
                    " output=" + options.output.value_or("(none)");
  for (const LineRange& range : options.lines) {
    out += " " + std::to_string(range.first) + "-" + std::to_string(range.last);
  }
  if (!options.initFolder.empty()) out += " init=" + options.initFolder;
  return out;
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
      {{"--where", "7", "--where=2-4", "-l", "9-9"}, "where output=(none) 7-7 2-4 9-9"},
      {{"--where", "18446744073709551616"},
       "end: cubegen-cli: Option --where takes a line number or a range N-M, not "
       "18446744073709551616; see --help.\n"},
      {{"--where", "3", "-o", "f"},
       "end: cubegen-cli: Option --where does not go with -o; see --help.\n"},
      {{"--init", "/a/set"}, "init output=(none) init=" + AbsolutePath("/a/set")},
      {{"--init", "/a", "--where", "1"},
       "end: cubegen-cli: Option --init does not go with --where; see --help.\n"},
      {{"-c", "--init", "/a"},
       "end: cubegen-cli: Option --init does not go with -c; see --help.\n"},
      // A watch writes its script again and again: only into a file.
      {{"--watch", "-o", "out"}, "watch output=out"},
      {{"-wo", "out", "-t", "."}, "watch output=out"},
      {{"-w"}, "end: cubegen-cli: Option --watch needs --output FILE; see --help.\n"},
      {{"-w", "-o", "-"}, "end: cubegen-cli: Option --watch needs --output FILE; see --help.\n"},
      {{"-w", "-c"}, "end: cubegen-cli: Options -w and -c exclude each other; see --help.\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(c.args), c.expected) << ::testing::PrintToString(c.args);
  }
}

TEST(CliOptionsTest, HelpText) {
  EXPECT_EQ(HelpText(kCommandFront), R"help(Usage: cubegen-cli [-t DIR] [-o FILE]
       cubegen-cli -c [-v] [-t DIR]
       cubegen-cli --where N|N-M... [-t DIR]
       cubegen-cli --init DIR
       cubegen-cli -w -o FILE [-t DIR]
       cubegen-cli -h | -V

Writes the script of the cube model: the templates 1.s, 2.s, 3.s and 4.s
with the blocks generated for the cubes between them, 4.s once for each of
the 27 cubes, every line followed by CR LF.

  -t, --templates DIR  the folder holding 1.s to 4.s (default: below)
  -o, --output FILE    write the script to FILE; FILE is replaced only once
                       the whole script is written (default, and for "-":
                       standard output)
  -l, --where N        tell where script line N comes from: a line of a
                       template ("4.s:3 (cube 17)") or a block the tool
                       writes; N-M for each line from N to M; may be given
                       more than once
  -i, --init DIR       start a template set in DIR (made when missing): a
                       copy of the installed examples; refused when DIR
                       holds any of 1.s to 4.s
  -c, --check          say which folder and files were read and why, warn
                       where the script will break (FILE:LINE:COL), and list
                       the names the generated lines use that no template
                       mentions: a name missing in every cube once, in its
                       cube-1 form, others by the cubes or the kind. A name
                       is mentioned when it stands as a whole word (a maximal
                       run of letters, digits and "_") in a line of 1.s, 2.s
                       or 3.s, or in a copy of 4.s after each "c1" is
                       replaced by the cube's prefix; names in generated
                       lines do not count
  -v, --verbose        with -c: list every missing name and every warning
  -w, --watch          write the script to FILE (-o), then watch the
                       template folder and write it again within 200 ms
                       of each change to 1.s-4.s; a run that fails keeps
                       FILE as it was. One line on standard error for
                       each run; Ctrl+C ends
  -h, --help           show this text
  -V, --version        show the version

Long options may be shortened to any unambiguous prefix; "--" ends the
options.

Exit status: 0 when the script was written (-c: when there is nothing to
report); 1 when -c reports missing names or warnings; 2 on any failure
(--where: a line past the end of the script), with the reason on standard
error, nothing on standard output and FILE as it was. A folder the rule
passes over is named on standard error.
-w goes on until Ctrl+C or a signal ends it, or until the template folder
is gone (status 2).

)help" + TemplateFolderHelp(ProgramTemplatePlaces(),
                            TemplateFolder(std::nullopt, ProgramTemplatePlaces())));
}

}  // namespace
}  // namespace cubegen
