#include "core/command_line.h"

#include <optional>

namespace cubegen {

namespace {

std::string ShortSpelling(char letter) { return std::string{'-', letter}; }
std::string LongSpelling(const OptionSpec& spec) { return "--" + std::string(spec.name); }

// Takes one option with its value (if it has one) into `given`.
void Take(const OptionSpec& spec, const std::string& spelling,
          const std::optional<std::string>& value, GivenOptions& given) {
  if (!spec.takesValue) {
    if (value) throw UsageError("Option " + spelling + " takes no value");
    if (given.mode != 0 && given.mode != spec.letter) {
      throw UsageError("Options " + given.modeSpelling + " and " + spelling +
                       " exclude each other");
    }
    given.mode = spec.letter;
    given.modeSpelling = spelling;
    return;
  }
  if (!value || value->empty()) throw UsageError("Option " + spelling + " needs a value");
  if (given.values.contains(spec.letter)) throw UsageError("Option " + spelling + " given twice");
  given.values[spec.letter] = {*value, spelling};
}

// The option whose long name is `name` or starts with it, when exactly one
// does (a name given in full wins over longer ones it abbreviates).
const OptionSpec* FindLong(std::string_view name, std::span<const OptionSpec> table) {
  const OptionSpec* found = nullptr;
  int candidates = 0;
  for (const OptionSpec& spec : table) {
    if (spec.name == name) return &spec;
    if (spec.name.starts_with(name)) {
      found = &spec;
      ++candidates;
    }
  }
  return candidates == 1 ? found : nullptr;
}

const OptionSpec* FindShort(char letter, std::span<const OptionSpec> table) {
  for (const OptionSpec& spec : table) {
    if (spec.letter == letter) return &spec;
  }
  return nullptr;
}

}  // namespace

GivenOptions ReadCommandLine(const std::vector<std::string>& args,
                             std::span<const OptionSpec> table) {
  GivenOptions given;
  std::optional<std::string> stray;  // the first argument that is no option
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The next argument as a value, when there is one.
    const auto next = [&]() -> std::optional<std::string> {
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      if (!stray) stray = arg;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg.starts_with("--")) {
      const std::size_t equals = arg.find('=');
      const std::string name = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
      const OptionSpec* spec = FindLong(name, table);
      if (spec == nullptr) throw UsageError("Unknown option --" + name + "; see --help");
      std::optional<std::string> value;
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (spec->takesValue) {
        value = next();
      }
      Take(*spec, LongSpelling(*spec), value, given);
    } else {
      // A group of short options; one that takes a value takes the rest of
      // the group, or the next argument when the group ends with it.
      for (std::size_t at = 1; at < arg.size(); ++at) {
        const OptionSpec* spec = FindShort(arg[at], table);
        if (spec == nullptr) {
          throw UsageError("Unknown option " + ShortSpelling(arg[at]) + "; see --help");
        }
        if (!spec->takesValue) {
          Take(*spec, ShortSpelling(spec->letter), std::nullopt, given);
          continue;
        }
        const std::optional<std::string> value =
            at + 1 < arg.size() ? std::optional(arg.substr(at + 1)) : next();
        Take(*spec, ShortSpelling(spec->letter), value, given);
        break;
      }
    }
  }
  if (stray) throw UsageError("Unexpected argument " + *stray);
  return given;
}

}  // namespace cubegen
