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

/// The options in `args` (the arguments after the program name): -t DIR or
/// --templates DIR (also -tDIR, --templates=DIR), -h or --help, -V or
/// --version; "--" ends the options. Paths are kept byte for byte. Raises
/// Exception for an unknown option, a missing or empty value, -t given
/// twice, or any argument that is not an option. -h wins over -V.
WindowOptions ReadWindowOptions(const std::vector<std::string>& args);

/// The text -h prints: the options, then the folders this program reads
/// its templates from when -t is not given, as TemplateFolder() orders them.
std::string WindowHelpText();

/// The line -V prints.
std::string WindowVersionText();

}  // namespace cubegen
