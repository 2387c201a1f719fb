#pragma once
// The command line of the window program, read into what it is to do.

#include <optional>
#include <string>
#include <vector>

namespace cubegen {

struct WindowOptions {
  /// Open the window, or print the help or the version and end.
  enum class Action { kWindow, kHelp, kVersion };
  Action action = Action::kWindow;
  /// -t DIR, made absolute against the current folder at start, so that
  /// where the templates are read stays fixed while the window runs.
  /// None: the program's own folder.
  std::optional<std::string> templates;
};

/// The options in `args` (the arguments after the program name), -t, -h and
/// -V with their long forms, read by ReadCommandLine as the command reads
/// its own, -t made absolute by AbsolutePath. Raises UsageError as it does.
WindowOptions ReadWindowOptions(const std::vector<std::string>& args);

/// The text -h prints: the options, then the folders this program reads
/// its templates from when -t is not given, as TemplateFolder() orders them.
std::string WindowHelpText();

/// The line -V prints.
std::string WindowVersionText();

/// What the program says when its command line ends it before the window
/// opens: the help, the version, or a mistake (an error, for standard error).
struct EarlyEnd {
  std::string text;
  bool error;
  int status;
};

/// Reads `args` into `options`; says how the program ends instead of
/// opening the window, when it does.
std::optional<EarlyEnd> ReadWindowCommandLine(const std::vector<std::string>& args,
                                              WindowOptions& options);

}  // namespace cubegen
