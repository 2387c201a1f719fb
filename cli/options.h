#pragma once
// The command line of cubegen-cli, read into what the command is to do.

#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace cubegen {

/// What the command does. Each mode option (-c, -h, -V) selects one; with
/// none it writes the script.
enum class Mode { kGenerate, kCheck, kHelp, kVersion };

struct Options {
  Mode mode = Mode::kGenerate;
  std::optional<std::string> templates;  // -t DIR; none: the program's folder
  std::optional<std::string> output;     // -o FILE; none ("-" too): standard output; not with -c
};

/// A command line the command cannot follow; the message says what is wrong.
class UsageError : public Exception {
 public:
  using Exception::Exception;
};

/// The options in `args` (the arguments after the program name), read the
/// way every GNU tool reads its options: short options may be grouped and
/// take their value attached or as the next argument ("-tDIR", "-t DIR"),
/// long ones as "--name value" or "--name=value" and by any unambiguous
/// abbreviation, and "--" ends the options. The value of an option is the
/// next argument whatever it looks like, so a file name may start with "-".
/// Raises UsageError for an unknown option, a missing or empty value, an
/// option given twice, two mode options, a value given to a mode option,
/// -o with -c, or any argument that is not an option. May be called any
/// number of times.
Options ParseOptions(const std::vector<std::string>& args);

/// The text -h prints: the options, then the folders this program reads
/// its templates from when -t is not given, as TemplateFolder() orders them.
std::string HelpText();

/// The line -V prints.
std::string VersionText();

}  // namespace cubegen
