/*
 * Reads program arguments into a GivenOptions in one pass, and lays out the help rows from the
 * same kind of table. ReadCommandLine sorts each argument by its shape, looks options up with
 * FindLong or FindShort, and hands them to Take, which records modes, flags and values. Checks
 * that need the whole line wait until the loop is over.
 */
#include "frontend/command_line.h"

#include <optional>

namespace cubegen {

namespace {

std::string ShortSpelling(char letter) { return std::string{'-', letter}; }
std::string LongSpelling(const KnownOption& option) { return "--" + std::string(option.name); }

// Takes one option with its value (if it has one) into `given`.
void Take(const KnownOption& option, const std::string& spelling,
          const std::optional<std::string>& value, GivenOptions& given) {
  if (!option.TakesValue()) {
    if (value) throw UsageError("Option " + spelling + " takes no value");
    if (option.flag) {
      if (given.flags.find(option.letter) == std::string::npos) given.flags += option.letter;
      return;
    }
    // Repeating one mode is allowed, so -h --help passes; the later spelling is the one kept for
    // messages.
    if (given.mode != 0 && given.mode != option.letter) {
      throw UsageError("Options " + given.modeSpelling + " and " + spelling +
                       " exclude each other");
    }
    given.mode = option.letter;
    given.modeSpelling = spelling;
    return;
  }
  // An empty value counts as missing, so --templates= fails just as a closing -t does.
  if (!value || value->empty()) throw UsageError("Option " + spelling + " needs a value");
  if (given.values.contains(option.letter)) throw UsageError("Option " + spelling + " given twice");
  given.values[option.letter] = {*value, spelling};
}

// The option whose long name is `name` or starts with it, when exactly one
// does (a name given in full wins over longer ones it abbreviates).
const KnownOption* FindLong(std::string_view name, std::span<const KnownOption> table) {
  // An ambiguous abbreviation and an unknown name both end in nullptr. The scan goes on after a
  // prefix match because a later entry may be the exact one.
  const KnownOption* found = nullptr;
  int candidates = 0;
  for (const KnownOption& option : table) {
    if (option.name == name) return &option;
    if (option.name.starts_with(name)) {
      found = &option;
      ++candidates;
    }
  }
  return candidates == 1 ? found : nullptr;
}

const KnownOption* FindShort(char letter, std::span<const KnownOption> table) {
  for (const KnownOption& option : table) {
    if (option.letter == letter) return &option;
  }
  return nullptr;
}

}  // namespace

GivenOptions ReadCommandLine(const std::vector<std::string>& args,
                             std::span<const KnownOption> table) {
  GivenOptions given;
  std::optional<std::string> stray;  // the first argument that is no option
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The next argument as a value, when there is one.
    const auto next = [&]() -> std::optional<std::string> {
      // Moving i here makes the outer loop step over the value, so it is not read as an option.
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (!optionsEnded && arg == "/?") {
      Take(*FindShort('h', table), arg, std::nullopt, given);
    } else if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      // A lone - lands here too. Only the first such argument is kept, and an option error later
      // on the line is thrown before it.
      if (!stray) stray = arg;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg.starts_with("--")) {
      const std::size_t equals = arg.find('=');
      // For --templates=a=b the first = is at 11, so the name is the 9 characters from 2 and the
      // value is a=b.
      const std::string name = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
      const KnownOption* option = FindLong(name, table);
      if (option == nullptr) throw UsageError("Unknown option --" + name);
      std::optional<std::string> value;
      if (equals != std::string::npos) {
        // The value is taken even for an option without one, so that Take can refuse --help=x.
        value = arg.substr(equals + 1);
      } else if (option->TakesValue()) {
        value = next();
      }
      Take(*option, LongSpelling(*option), value, given);
    } else {
      // A group of short options; one that takes a value takes the rest of
      // the group, or the next argument when the group ends with it.
      for (std::size_t at = 1; at < arg.size(); ++at) {
        const KnownOption* option = FindShort(arg[at], table);
        if (option == nullptr) {
          throw UsageError("Unknown option " + ShortSpelling(arg[at]));
        }
        if (!option->TakesValue()) {
          Take(*option, ShortSpelling(option->letter), std::nullopt, given);
          continue;
        }
        // -tDIR gives DIR, the text from index 2; an = is not skipped here, so -t=DIR gives =DIR.
        const std::optional<std::string> value =
            at + 1 < arg.size() ? std::optional(arg.substr(at + 1)) : next();
        Take(*option, ShortSpelling(option->letter), value, given);
        break;
      }
    }
  }
  if (stray) throw UsageError("Unexpected argument " + *stray);
  // Checked after the loop because the mode may come after the option it clashes with.
  for (const KnownOption& option : table) {
    const auto value = given.values.find(option.letter);
    if (option.notWith != 0 && option.notWith == given.mode && value != given.values.end()) {
      throw UsageError("Option " + value->second.spelling + " does not go with " +
                       given.modeSpelling);
    }
  }
  return given;
}

std::string OptionRows(std::span<const KnownOption> table) {
  constexpr std::size_t kTextColumn = 23;
  std::string rows;
  for (const KnownOption& option : table) {
    std::string row = "  " + ShortSpelling(option.letter) + ", " + LongSpelling(option);
    if (option.TakesValue()) row += " " + std::string(option.value);
    // The row for --templates DIR is 21 long, so 2 spaces bring it to 23; a longer row also gets 2
    // and its text starts further right. The test keeps the unsigned subtraction from wrapping.
    row.append(row.size() + 2 > kTextColumn ? 2 : kTextColumn - row.size(), ' ');
    for (const char c : option.help) {
      row += c;
      if (c == '\n') row.append(kTextColumn, ' ');
    }
    rows += row + "\n";
  }
  return rows;
}

}  // namespace cubegen
