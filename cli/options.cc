#include "cli/options.h"

#include <string_view>

namespace cubegen {

namespace {

struct ModeOption {
  std::string_view name;
  Mode mode;
};
constexpr ModeOption kModeOptions[] = {
    {"--check", Mode::kCheck},
    {"--help", Mode::kHelp},
    {"--version", Mode::kVersion},
};

std::string_view ModeName(Mode mode) {
  for (const ModeOption& option : kModeOptions) {
    if (option.mode == mode) return option.name;
  }
  return {};
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') throw UsageError("Unexpected argument " + arg);
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const std::optional<std::string> attached =
        equals == std::string::npos ? std::nullopt : std::optional(arg.substr(equals + 1));

    bool isMode = false;
    for (const ModeOption& option : kModeOptions) {
      if (name != option.name) continue;
      isMode = true;
      if (attached) throw UsageError("Option " + name + " takes no value");
      if (options.mode != Mode::kGenerate && options.mode != option.mode) {
        throw UsageError("Options " + std::string(ModeName(options.mode)) + " and " + name +
                         " exclude each other");
      }
      options.mode = option.mode;
    }
    if (isMode) continue;

    std::optional<std::string>* slot = name == "--templates" ? &options.templates
                                       : name == "--output"  ? &options.output
                                                             : nullptr;
    if (slot == nullptr) throw UsageError("Unknown option " + name + "; see --help");
    if (*slot) throw UsageError("Option " + name + " given twice");
    // The next argument is the value whatever it looks like, so a file name
    // may start with "-".
    std::string value = attached ? *attached : i + 1 < args.size() ? args[++i] : "";
    if (value.empty()) throw UsageError("Option " + name + " needs a value");
    *slot = std::move(value);
  }
  if (options.mode == Mode::kCheck && options.output) {
    throw UsageError("Option --output does not go with --check");
  }
  return options;
}

std::string HelpText() {
  return R"(Usage: cubegen-cli [--templates DIR] [--output FILE]
       cubegen-cli --check [--templates DIR]
       cubegen-cli --help | --version

Writes the script of the cube model: the templates 1.s, 2.s, 3.s and 4.s
with the blocks generated for the cubes between them, 4.s once for each of
the 27 cubes, every line followed by CR LF.

  --templates DIR  the folder holding 1.s to 4.s
                   (default: the folder of this program file)
  --output FILE    write the script to FILE; FILE is replaced only once the
                   whole script is written (default: standard output)
  --check          list the names the generated lines use that no template
                   mentions, grouped by kind. A name is mentioned when it
                   stands as a whole word (a maximal run of letters, digits
                   and "_") in a line of 1.s, 2.s or 3.s, or in a copy of 4.s
                   after each "c1" is replaced by the cube's prefix; names in
                   generated lines do not count
  --help           show this text
  --version        show the version

Exit status: 0 when the script was written (--check: when no name is
missing); 1 when --check found missing names; 2 on any failure, with the
reason on standard error, nothing on standard output and FILE as it was.
)";
}

std::string VersionText() { return "cubegen-cli " CUBEGEN_VERSION "\n"; }

}  // namespace cubegen
