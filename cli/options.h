#pragma once
// The command line of cubegen-cli, read into what the command is to do.

#include <optional>
#include <string>
#include <vector>

#include "frontend/front_end.h"

namespace cubegen {

/// What the command does: writes the script, checks the templates (-c), or
/// writes the script again whenever a template changes (-w).
enum class Mode { kGenerate, kCheck, kWatch };

struct Options {
  Mode mode = Mode::kGenerate;
  /// The folder the templates are read from, as the front end chose it.
  std::string templates;
  /// -o FILE; none ("-" too): standard output; not with -c, needed by -w.
  std::optional<std::string> output;
  /// -v: with -c, every name and every warning.
  bool verbose = false;
  /// Why the front end chose `templates`, and what it passed over.
  TemplateChoice templateChoice;
};

/// How the command presents itself: its own rows (-o, -c) and its help.
extern const ProgramFront kCommandFront;

/// Reads `args` (the arguments after the program name) into `options` by
/// ReadFrontEnd; says how the command ends instead, when it does.
std::optional<EarlyEnd> ReadOptions(const std::vector<std::string>& args, Options& options);

}  // namespace cubegen
