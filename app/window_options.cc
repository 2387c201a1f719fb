#include "app/window_options.h"

#include <exception>

#include "core/command_line.h"
#include "core/errors.h"
#include "platform/path.h"
#include "platform/template_folder.h"

namespace cubegen {

namespace {

constexpr KnownOption kOptions[] = {
    {'t', "templates", true},
    {'h', "help", false},
    {'V', "version", false},
};

}  // namespace

WindowOptions ReadWindowOptions(const std::vector<std::string>& args) {
  const GivenOptions given = ReadCommandLine(args, kOptions);
  WindowOptions options;
  if (given.mode == 'h') options.action = WindowOptions::Action::kHelp;
  if (given.mode == 'V') options.action = WindowOptions::Action::kVersion;
  if (const auto t = given.values.find('t'); t != given.values.end()) {
    options.templates = AbsolutePath(t->second.text);
  }
  return options;
}

std::string WindowHelpText() {
  return R"(Usage: cubegen [-t DIR]
       cubegen -h | -V

Opens the window that writes the script of the cube model: Go builds it
from the templates 1.s, 2.s, 3.s and 4.s, Save writes it to a file.

  -t, --templates DIR  the folder holding 1.s to 4.s (default: below)
  -h, --help           show this text
  -V, --version        show the version

)" + TemplateFolderHelp(ProgramTemplatePlaces());
}

std::string WindowVersionText() { return "cubegen " CUBEGEN_VERSION "\n"; }

std::optional<EarlyEnd> ReadWindowCommandLine(const std::vector<std::string>& args,
                                              WindowOptions& options) {
  try {
    options = ReadWindowOptions(args);
  } catch (const std::exception& e) {
    return EarlyEnd{"cubegen: " + DisplayLine(e) + "\n", true, 2};
  }
  switch (options.action) {
    case WindowOptions::Action::kHelp:
      return EarlyEnd{WindowHelpText(), false, 0};
    case WindowOptions::Action::kVersion:
      return EarlyEnd{WindowVersionText(), false, 0};
    case WindowOptions::Action::kWindow:
      break;
  }
  return std::nullopt;
}

}  // namespace cubegen
