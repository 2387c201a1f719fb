#include "cli/options.h"

#include "core/command_line.h"
#include "platform/template_folder.h"

namespace cubegen {

namespace {

constexpr KnownOption kOptions[] = {
    {'t', "templates", true}, {'o', "output", true},   {'c', "check", false},
    {'h', "help", false},     {'V', "version", false},
};

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  const GivenOptions given = ReadCommandLine(args, kOptions);
  Options options;
  switch (given.mode) {
    case 'c':
      options.mode = Mode::kCheck;
      break;
    case 'h':
      options.mode = Mode::kHelp;
      break;
    case 'V':
      options.mode = Mode::kVersion;
      break;
  }
  if (const auto t = given.values.find('t'); t != given.values.end()) {
    options.templates = t->second.text;
  }
  if (const auto o = given.values.find('o'); o != given.values.end()) {
    if (options.mode == Mode::kCheck) {
      throw UsageError("Option " + o->second.spelling + " does not go with " + given.modeSpelling);
    }
    // "-" names standard output, as for every tool that writes a file.
    if (o->second.text != "-") options.output = o->second.text;
  }
  return options;
}

std::string HelpText() {
  return R"(Usage: cubegen-cli [-t DIR] [-o FILE]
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

)" + TemplateFolderHelp(ProgramTemplatePlaces());
}

std::string VersionText() { return "cubegen-cli " CUBEGEN_VERSION "\n"; }

}  // namespace cubegen
