#pragma once
// The command line of cubegen-cli, read into what the command is to do.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/front_end.h"

namespace cubegen {

/// What the command does: writes the script, checks the templates (-c),
/// writes the script again whenever a template changes (-w), tells where
/// script lines come from (--where), or starts a template set (--init).
enum class Mode { kGenerate, kCheck, kWatch, kWhere, kInit };

/// Script lines first to last, from 1: one line (N) or a range (N-M).
struct LineRange {
  std::uint64_t first;
  std::uint64_t last;
};

struct Options {
  Mode mode = Mode::kGenerate;
  /// The folder the templates are read from, as the front end chose it,
  /// with why and what it passed over.
  TemplateChoice templates;
  /// -o FILE; none ("-" too): standard output; not with -c, needed by -w.
  std::optional<std::string> output;
  /// -v: with -c, every name and every warning.
  bool verbose = false;
  /// --where: the lines asked for, in the order given.
  std::vector<LineRange> lines;
  /// --init DIR, made absolute against the current folder.
  std::string initFolder;
};

/// The lines `text` asks for: "N" or "N-M" (N at most M), from 1; nothing
/// for any other text.
std::optional<LineRange> ParseLineRange(std::string_view text);

/// How the command presents itself: its own rows (-o, -c) and its help.
extern const ProgramFront kCommandFront;

/// Reads `args` (the arguments after the program name) into `options` by
/// ReadFrontEnd; says how the command ends instead, when it does.
std::optional<EarlyEnd> ReadOptions(const std::vector<std::string>& args, Options& options);

}  // namespace cubegen
