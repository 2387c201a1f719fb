/*
 * Turns the command's arguments into an Options value, or into the message and status the command
 * ends with. ReadOptions passes kCommandFront, which carries the kOptions table and the help text,
 * to ReadFrontEnd, then maps the mode letter, flags and values it gets back onto Options. Each
 * --where text goes through ParseLineRange, which has ParseLine read either end. An empty result
 * tells the caller to go on; after any other, Options may be only partly filled.
 */
#include "cli/options.h"

#include <cctype>
#include <charconv>

#include "core/errors.h"
#include "platform/path.h"

namespace cubegen {

namespace {

// A line number from 1, in decimal digits only.
std::optional<std::uint64_t> ParseLine(std::string_view text) {
  std::uint64_t line = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), line);
  // The empty test must stay first, since text[0] is read right after it. The cast keeps isdigit
  // defined for bytes above 127. A number too large for 64 bits shows up in error, and "12x" is
  // refused because end stops at the x.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || error != std::errc() ||
      end != text.data() + text.size() || line == 0) {
    return std::nullopt;
  }
  return line;
}

// ReadOptions looks up these same letters in front.mode, front.flags and front.values, so a letter
// changed here must change there too.
constexpr KnownOption kOptions[] = {
    {'o', "output", "FILE",
     "write the script to FILE; FILE is replaced only once\n"
     "the whole script is written (default, and for \"-\":\n"
     "standard output)",
     "c"},
    {'l', "where", "N",
     "tell where script line N comes from: a line of a\n"
     "template (\"4.s:3 (cube 17)\") or a block the tool\n"
     "writes; N-M for each line from N to M; may be given\n"
     "more than once",
     "cow", /*flag=*/false, /*repeatable=*/true},
    {'i', "init", "DIR",
     "start a template set in DIR (made when missing): a\n"
     "copy of the installed examples; refused when DIR\n"
     "holds any of 1.s to 4.s",
     "cotlw"},
    {'c', "check", "",
     "say which folder and files were read and why, warn\n"
     "where the script will break (FILE:LINE:COL), and list\n"
     "the names the generated lines use that no template\n"
     "mentions: a name missing in every cube once, in its\n"
     "cube-1 form, others by the cubes or the kind. A name\n"
     "is mentioned when it stands as a whole word (a maximal\n"
     "run of letters, digits and \"_\") in a line of 1.s, 2.s\n"
     "or 3.s, or in a copy of 4.s after each \"c1\" is\n"
     "replaced by the cube's prefix; names in generated\n"
     "lines do not count"},
    {'v', "verbose", "", "with -c: list every missing name and every warning", {}, true},
    {'w', "watch", "",
     "write the script to FILE (-o), then watch the\n"
     "template folder and write it again within 200 ms\n"
     "of each change to 1.s-4.s; a run that fails keeps\n"
     "FILE as it was. One line on standard error for\n"
     "each run; Ctrl+C ends"},
};

}  // namespace

std::optional<LineRange> ParseLineRange(std::string_view text) {
  // Splits at the first dash. "5" has none, so substr takes the whole text and both ends become 5;
  // "3-7" gives 3 and 7. "-5" and "5-" leave one side empty, and "3-7-9" leaves "7-9" as the
  // second number; ParseLine refuses all three.
  const std::size_t dash = text.find('-');
  const std::optional<std::uint64_t> first = ParseLine(text.substr(0, dash));
  const std::optional<std::uint64_t> last =
      dash == std::string_view::npos ? first : ParseLine(text.substr(dash + 1));
  // Equal ends such as "4-4" pass; "7-3" does not.
  if (!first || !last || *last < *first) return std::nullopt;
  return LineRange{*first, *last};
}

// The extern declaration in the header gives this const external linkage; without it the object
// would be local to this source file.
const ProgramFront kCommandFront{
    .name = "cubegen-cli",
    .synopsis = R"(Usage: cubegen-cli [-t DIR] [-o FILE]
       cubegen-cli -c [-v] [-t DIR]
       cubegen-cli --where N|N-M... [-t DIR]
       cubegen-cli --init DIR
       cubegen-cli -w -o FILE [-t DIR]
       cubegen-cli -h | -V

Writes the script of the cube model: the templates 1.s, 2.s, 3.s and 4.s
with the blocks generated for the cubes between them, 4.s once for each of
the 27 cubes, every line followed by CR LF.

)",
    .options = kOptions,
    .notes = R"(Long options may be shortened to any unambiguous prefix; "--" ends the
options.

Exit status: 0 when the script was written (-c: when there is nothing to
report); 1 when -c reports missing names or warnings; 2 on any failure
(--where: a line past the end of the script), with the reason on standard
error, nothing on standard output and FILE as it was. A folder the rule
passes over is named on standard error.
-w goes on until Ctrl+C or a signal ends it, or until the template folder
is gone (status 2).

)",
};

namespace {

// A mistake in the command line, said as the front end says its own.
EarlyEnd Mistake(const UsageError& error) {
  // DisplayMessage supplies the final period: a message ending in "not 7-3" gets one, as "3" sorts
  // above ".".
  return {std::string(kCommandFront.name) + ": " + DisplayMessage(error.what()) + "\n", true, 2};
}

}  // namespace

std::optional<EarlyEnd> ReadOptions(const std::vector<std::string>& args, Options& options) {
  FrontOptions front;
  if (auto end = ReadFrontEnd(kCommandFront, args, front)) return end;
  if (front.mode == 'c') options.mode = Mode::kCheck;
  options.verbose = front.flags.find('v') != std::string::npos;
  // Tested before --where and --init set their modes, so -v beside either of them is refused here
  // as well.
  if (options.verbose && options.mode != Mode::kCheck) {
    return EarlyEnd{std::string(kCommandFront.name) + ": " +
                        UsageError("Option -v goes with -c only").what() + "\n",
                    true, 2};
  }
  if (front.mode == 'w') options.mode = Mode::kWatch;
  // --where and --init arrive as values, not as front.mode, so their presence alone selects the
  // mode.
  if (const auto where = front.values.find('l'); where != front.values.end()) {
    options.mode = Mode::kWhere;
    for (const std::string& text : where->second.texts) {
      const std::optional<LineRange> range = ParseLineRange(text);
      if (!range) {
        return Mistake(UsageError("Option " + where->second.spelling +
                                  " takes a line number or a range N-M, not " + text));
      }
      // Ranges are neither merged nor sorted: 3-5 followed by 4 stays two entries.
      options.lines.push_back(*range);
    }
  }
  if (const auto init = front.values.find('i'); init != front.values.end()) {
    options.mode = Mode::kInit;
    options.initFolder = AbsolutePath(init->second.text);
  }
  options.templates = std::move(front.templates);
  // "-" names standard output, as for every tool that writes a file.
  if (const auto o = front.values.find('o'); o != front.values.end() && o->second.text != "-") {
    options.output = o->second.text;
  }
  // Standard output cannot be written again: a watch needs a file.
  if (options.mode == Mode::kWatch && !options.output) {
    // Reached for "-w -o -" too, because "-" left output empty; the test therefore has to follow
    // the step that sets output.
    const UsageError refused("Option --watch needs --output FILE");
    return EarlyEnd{std::string(kCommandFront.name) + ": " + DisplayLine(refused) + "\n", true, 2};
  }
  return std::nullopt;
}

}  // namespace cubegen
