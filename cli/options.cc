#include "cli/options.h"

#include <getopt.h>

#include <cstring>

#include "platform/template_folder.h"

namespace cubegen {

namespace {

// Each option's value in getopt's terms is its short letter.
// clang-format off
constexpr option kLongOptions[] = {
    {"templates", required_argument, nullptr, 't'},
    {"output", required_argument, nullptr, 'o'},
    {"check", no_argument, nullptr, 'c'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};
// clang-format on
// The leading ":" makes getopt report a missing value apart from an
// unknown option.
constexpr char kShortOptions[] = ":t:o:chV";

const option* Find(int letter) {
  for (const option* o = kLongOptions; o->name != nullptr; ++o) {
    if (o->val == letter) return o;
  }
  return nullptr;
}

// The option as the user wrote it: "-o" or "--output" (an abbreviation
// spelled out in full).
std::string Spelling(const option& o, bool isLong) {
  return isLong ? "--" + std::string(o.name) : std::string{'-', static_cast<char>(o.val)};
}

Mode ModeOf(int letter) {
  return letter == 'c' ? Mode::kCheck : letter == 'h' ? Mode::kHelp : Mode::kVersion;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  // getopt_long wants a mutable, null-terminated argv and reorders its
  // pointers; the strings themselves stay as they are.
  std::vector<std::string> strings{"cubegen-cli"};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(strings.size());

  // optind = 0 starts getopt afresh, also in the BSD-derived version that
  // mingw-w64 ships; opterr = 0 keeps its own messages off standard error.
  optind = 0;
  opterr = 0;

  Options options;
  std::string modeSpelling;
  std::string outputSpelling;
  bool outputSeen = false;
  for (;;) {
    int longIndex = -1;
    const int letter = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, &longIndex);
    if (letter == -1) break;
    if (letter == '?' || letter == ':') {
      const option* known = Find(optopt);
      if (known == nullptr) {
        // An unknown long option is reported without its value; an unknown
        // short one by its letter, as it may stand inside a group.
        std::string name = optopt != 0 ? std::string{'-', static_cast<char>(optopt)}
                                       : std::string(argv[optind - 1]);
        name = name.substr(0, name.find('='));
        throw UsageError("Unknown option " + name + "; see --help");
      }
      const bool isLong = std::strncmp(argv[optind - 1], "--", 2) == 0;
      throw UsageError(
          "Option " + Spelling(*known, isLong) +
          (known->has_arg == required_argument ? " needs a value" : " takes no value"));
    }

    const option& o = *Find(letter);
    const std::string spelling = Spelling(o, longIndex >= 0);
    if (o.has_arg == no_argument) {
      const Mode mode = ModeOf(letter);
      if (options.mode != Mode::kGenerate && options.mode != mode) {
        throw UsageError("Options " + modeSpelling + " and " + spelling + " exclude each other");
      }
      options.mode = mode;
      modeSpelling = spelling;
      continue;
    }

    const std::string value = optarg;
    if (value.empty()) throw UsageError("Option " + spelling + " needs a value");
    if (letter == 't') {
      if (options.templates) throw UsageError("Option " + spelling + " given twice");
      options.templates = value;
    } else {
      if (outputSeen) throw UsageError("Option " + spelling + " given twice");
      outputSeen = true;
      outputSpelling = spelling;
      // "-" names standard output, as for every tool that writes a file.
      if (value != "-") options.output = value;
    }
  }
  if (optind < argc) throw UsageError("Unexpected argument " + std::string(argv[optind]));
  if (options.mode == Mode::kCheck && outputSeen) {
    throw UsageError("Option " + outputSpelling + " does not go with " + modeSpelling);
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
