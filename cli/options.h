#pragma once
// The command line of cubegen-cli, read into what the command is to do.

#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace cubegen {

/// What the command does. Each mode option (--check, --help, --version)
/// selects one; with none it writes the script.
enum class Mode { kGenerate, kCheck, kHelp, kVersion };

struct Options {
  Mode mode = Mode::kGenerate;
  std::optional<std::string> templates;  // --templates DIR; none: the program's folder
  std::optional<std::string> output;     // --output FILE; none: standard output; not with --check
};

/// A command line the command cannot follow; the message says what is wrong.
class UsageError : public Exception {
 public:
  using Exception::Exception;
};

/// The options in `args` (the arguments after the program name), each value
/// given as "--name value" or "--name=value". Raises UsageError for an
/// unknown option, a missing or empty value, an option given twice, two
/// mode options, a value given to a mode option, --output with --check, or
/// any other argument.
Options ParseOptions(const std::vector<std::string>& args);

/// The text --help prints.
std::string HelpText();

/// The line --version prints.
std::string VersionText();

}  // namespace cubegen
