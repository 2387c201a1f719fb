#include "cli/options.h"

#include "core/errors.h"

namespace cubegen {

namespace {

constexpr KnownOption kOptions[] = {
    {'o', "output", "FILE",
     "write the script to FILE; FILE is replaced only once\n"
     "the whole script is written (default, and for \"-\":\n"
     "standard output)",
     'c'},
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
    {'v', "verbose", "", "with -c: list every missing name and every warning", 0, true},
    {'w', "watch", "",
     "write the script to FILE (-o), then watch the\n"
     "template folder and write it again within 200 ms\n"
     "of each change to 1.s-4.s; a run that fails keeps\n"
     "FILE as it was. One line on standard error for\n"
     "each run; Ctrl+C ends"},
};

}  // namespace

const ProgramFront kCommandFront{
    .name = "cubegen-cli",
    .synopsis = R"(Usage: cubegen-cli [-t DIR] [-o FILE]
       cubegen-cli -c [-v] [-t DIR]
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
report); 1 when -c reports missing names or warnings; 2 on any failure,
with the reason on standard error, nothing on standard output and FILE as
it was. A folder the rule passes over is named on standard error.
-w goes on until Ctrl+C or a signal ends it, or until the template folder
is gone (status 2).

)",
};

std::optional<EarlyEnd> ReadOptions(const std::vector<std::string>& args, Options& options) {
  FrontOptions front;
  if (auto end = ReadFrontEnd(kCommandFront, args, front)) return end;
  if (front.mode == 'c') options.mode = Mode::kCheck;
  options.verbose = front.flags.find('v') != std::string::npos;
  if (options.verbose && options.mode != Mode::kCheck) {
    return EarlyEnd{std::string(kCommandFront.name) + ": " +
                        UsageError("Option -v goes with -c only").what() + "\n",
                    true, 2};
  }
  if (front.mode == 'w') options.mode = Mode::kWatch;
  options.templates = std::move(front.templateFolder);
  options.templateChoice = std::move(front.templateChoice);
  // "-" names standard output, as for every tool that writes a file.
  if (const auto o = front.values.find('o'); o != front.values.end() && o->second.text != "-") {
    options.output = o->second.text;
  }
  // Standard output cannot be written again: a watch needs a file.
  if (options.mode == Mode::kWatch && !options.output) {
    const UsageError refused("Option --watch needs --output FILE");
    return EarlyEnd{std::string(kCommandFront.name) + ": " + DisplayLine(refused) + "\n", true, 2};
  }
  return std::nullopt;
}

}  // namespace cubegen
