// cubegen-cli's own options (-o, -c) over the shared reader, and its help.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"
#include "frontend/template_folder.h"

namespace cubegen {
namespace {

// The options in one line, so a case reads as a table row.
std::string Parse(const std::vector<std::string>& args) {
  // Fresh for each call, so a row starts from the defaults and nothing set by an earlier row can
  // leak into it.
  Options options;
  // A result from ReadOptions means the command line is settled without a run, and options is then
  // not looked at. Refusals and the version text both come back this way, so "-V" gets the same
  // "end: " prefix as an error; the row tells them apart by the text alone.
  if (const auto end = ReadOptions(args, options)) return "end: " + end->text;
  // Whatever is neither kCheck nor kWatch prints as "generate", so a further mode would need its
  // own branch here to be told apart.
  const char* mode = options.mode == Mode::kCheck   ? "check"
                     : options.mode == Mode::kWatch ? "watch"
                                                    : "generate";
  // An empty optional prints as "(none)", which is how the rows show that "-" was turned into no
  // file name. The template folder is left out of the string: {"-ct", "t"} proves that -t took "t"
  // as its value and not as a stray argument, but not what was stored.
  return std::string(mode) + " output=" + options.output.value_or("(none)");
}

// The refusal rows also pin how an option is spelled in the message: --output with --check is
// named in long form, -o with -c in short. With -c the mere presence of -o counts, so "-o -" is
// refused although it names no file; with -w the value counts, so "-o -" is refused as if no file
// had been given.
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
      {{"--output=-", "-t", "-"}, "generate output=(none)"},
      {{"--check"}, "check output=(none)"},
      {{"-ct", "t"}, "check output=(none)"},
      {{"--check", "--output", "o"},
       "end: cubegen-cli: Option --output does not go with --check; see --help.\n"},
      {{"-o", "-", "-c"}, "end: cubegen-cli: Option -o does not go with -c; see --help.\n"},
      {{"-ch"}, "end: cubegen-cli: Options -c and -h exclude each other; see --help.\n"},
      {{"-V"}, "end: cubegen-cli " CUBEGEN_PROJECT_VERSION "\n"},
      // A watch writes its script again and again: only into a file.
      {{"--watch", "-o", "out"}, "watch output=out"},
      {{"-wo", "out", "-t", "t"}, "watch output=out"},
      {{"-w"}, "end: cubegen-cli: Option --watch needs --output FILE; see --help.\n"},
      {{"-w", "-o", "-"}, "end: cubegen-cli: Option --watch needs --output FILE; see --help.\n"},
      {{"-w", "-c"}, "end: cubegen-cli: Options -w and -c exclude each other; see --help.\n"},
  };
  for (const auto& c : cases) {
    // The arguments are printed because every row fails at this same line; EXPECT lets the
    // remaining rows run after a mismatch.
    EXPECT_EQ(Parse(c.args), c.expected) << ::testing::PrintToString(c.args);
  }
}

TEST(CliOptionsTest, HelpText) {
  // The raw string is compared byte for byte, including indentation and the blank line before the
  // tail. The tail is computed because the template places depend on where the program runs, so
  // its wording is not checked here.
  EXPECT_EQ(HelpText(kCommandFront), R"(Usage: cubegen-cli [-t DIR] [-o FILE]
       cubegen-cli -c [-v] [-t DIR]
       cubegen-cli -w -o FILE [-t DIR]
       cubegen-cli -h | -V

Writes the script of the cube model: the templates 1.s, 2.s, 3.s and 4.s
with the blocks generated for the cubes between them, 4.s once for each of
the 27 cubes, every line followed by CR LF.

  -t, --templates DIR  the folder holding 1.s to 4.s (default: below)
  -o, --output FILE    write the script to FILE; FILE is replaced only once
                       the whole script is written (default, and for "-":
                       standard output)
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
report); 1 when -c reports missing names or warnings; 2 on any failure,
with the reason on standard error, nothing on standard output and FILE as
it was. A folder the rule passes over is named on standard error.
-w goes on until Ctrl+C or a signal ends it, or until the template folder
is gone (status 2).

)" + TemplateFolderHelp(ProgramTemplatePlaces(),
                        TemplateFolder(std::nullopt, ProgramTemplatePlaces())));
}

}  // namespace
}  // namespace cubegen
