#pragma once
// The command line of either program, read the way GNU tools read theirs:
// short options group and take their value attached or apart ("-ct DIR",
// "-tDIR"), long ones take "--name value" or "--name=value" and any
// unambiguous abbreviation, and "--" ends the options; "/?" asks for the
// help as -h does, as Windows programs take it. Each program gives its own
// table (which has -h); the rules and the messages are the same for both.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"

namespace cubegen {

/// A command line the program cannot follow; the message says what is wrong
/// and ends with the hint every such mistake gets: "; see --help".
class UsageError : public Exception {
 public:
  explicit UsageError(const std::string& what) : Exception(what + "; see --help") {}
};

/// One option a program takes, and its row in the help. One that takes a
/// value may be given once; one that takes none chooses what the program
/// does (its mode), and two different ones exclude each other, unless it is
/// a flag, which changes how a mode is done and may go with any.
struct KnownOption {
  char letter;
  std::string_view name;
  /// What the help calls its value ("DIR"); empty for an option without one.
  std::string_view value;
  /// Its text in the help; a line after the first is set under the first.
  std::string_view help;
  /// The mode option this one does not go with (0: none).
  char notWith = 0;
  /// Whether it is a flag rather than a mode.
  bool flag = false;

  bool TakesValue() const { return !value.empty(); }
};

/// What a command line gave: the mode option, if any, and the value of each
/// option that takes one, each with the option as the user named it ("-o",
/// or "--output" for any abbreviation of it).
struct GivenOptions {
  struct Value {
    std::string text;
    std::string spelling;
  };
  char mode = 0;  // the mode option's letter; 0 when none was given
  std::string modeSpelling;
  std::map<char, Value> values;  // by letter
  std::string flags;             // the letters of the flags given
};

/// Reads `args` (the arguments after the program name) against `table`. The
/// value of an option is the next argument whatever it looks like, so a file
/// name may start with "-". Raises UsageError for an unknown option, a
/// missing or empty value, a value given to an option that takes none, an
/// option with a value given twice, two different mode options, or any
/// argument that is not an option (reported after every option is read),
/// and last for an option given with the mode it does not go with.
GivenOptions ReadCommandLine(const std::vector<std::string>& args,
                             std::span<const KnownOption> table);

/// The rows of `table` as the help lists them, one option a row: two spaces,
/// "-t, --templates DIR", then (after two spaces at least) its text from the
/// 24th column on, each further line of the text in that column too.
std::string OptionRows(std::span<const KnownOption> table);

}  // namespace cubegen
