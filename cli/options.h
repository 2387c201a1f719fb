#pragma once
// The command line of cubegen-cli, read into what the command is to do.

#include <optional>
#include <string>
#include <vector>

#include "core/command_line.h"

namespace cubegen {

/// What the command does. Each mode option (-c, -h, -V) selects one; with
/// none it writes the script.
enum class Mode { kGenerate, kCheck, kHelp, kVersion };

struct Options {
  Mode mode = Mode::kGenerate;
  std::optional<std::string> templates;  // -t DIR; none: the program's folder
  std::optional<std::string> output;     // -o FILE; none ("-" too): standard output; not with -c
};

/// The options in `args` (the arguments after the program name), read by
/// ReadCommandLine. Raises UsageError as it does, and for -o with -c.
Options ParseOptions(const std::vector<std::string>& args);

/// The text -h prints: the options, then the folders this program reads
/// its templates from when -t is not given, as TemplateFolder() orders them.
std::string HelpText();

/// The line -V prints.
std::string VersionText();

}  // namespace cubegen
