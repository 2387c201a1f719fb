#pragma once
// What both programs do with their command line before their own work:
// read it with the rows they share (-t DIR, -h, -V) and their own, answer
// -h and -V or a mistake and end, and choose the template folder.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/command_line.h"
#include "frontend/template_folder.h"

namespace cubegen {

/// A program as its command line presents it.
struct ProgramFront {
  /// Its name: the version line and every message of a mistake start with it.
  std::string_view name;
  /// The help before the options: the usage lines and what the program does.
  std::string_view synopsis;
  /// Its own options, listed between -t and -h.
  std::span<const KnownOption> options;
  /// The help's paragraphs after the options; the template-folder rule
  /// follows them.
  std::string_view notes;
};

/// What a command line the program goes on with gave.
struct FrontOptions {
  /// The program's own mode option's letter, 0 when none was given.
  char mode = 0;
  /// The values of its own options that take one, by letter.
  std::map<char, GivenOptions::Value> values;
  /// The letters of its own flags that were given.
  std::string flags;
  /// The folder to read the templates from (ChooseTemplateFolder), with why
  /// the rule chose it and what it passed over: -t DIR made absolute against
  /// the current folder at start, so that where the templates are read stays
  /// fixed while the program runs; without -t, the first of the program's
  /// places that holds a set.
  TemplateChoice templates;
};

/// What the program says when its command line ends it before its work:
/// the help, the version, or a mistake (an error, for standard error).
struct EarlyEnd {
  std::string text;
  bool error;
  int status;
};

/// Every option `program` takes, in the order its help lists them.
std::vector<KnownOption> OptionTable(const ProgramFront& program);

/// The text -h prints: the synopsis, the options, the notes, then the
/// folders the program reads its templates from when -t is not given, the
/// one it would read now (-t `given` when there is one) marked.
std::string HelpText(const ProgramFront& program,
                     const std::optional<std::string>& given = std::nullopt);

/// The line -V prints.
std::string VersionText(const ProgramFront& program);

/// Reads `args` (the arguments after the program name) into `options`;
/// says how the program ends instead, when it does: with the help or the
/// version (status 0), or with the mistake (status 2), "name: " before it;
/// a -t that names no folder is such a mistake.
std::optional<EarlyEnd> ReadFrontEnd(const ProgramFront& program,
                                     const std::vector<std::string>& args, FrontOptions& options);

/// The line an error box adds when a template cannot be opened: the folder
/// the templates are read from, and how `program` reads them from another.
std::string TemplateFolderLine(const ProgramFront& program, std::string_view folder);

/// Writes `end`'s text where it goes: the help and the version to standard
/// output, a mistake to standard error. Returns false when there is nowhere
/// to write, or a mistake could not be written (its status tells it);
/// raises what WriteText raises for the help and the version.
bool Tell(const EarlyEnd& end);

}  // namespace cubegen
