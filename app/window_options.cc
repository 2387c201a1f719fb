#include "app/window_options.h"

#include <QCommandLineParser>
#include <QStringList>
#include <filesystem>

#include "platform/errors.h"
#include "platform/qt/qt_text.h"
#include "platform/template_folder.h"

namespace cubegen {

WindowOptions ReadWindowOptions(const std::vector<std::string>& args) {
  // The arguments pass through the memo's codec, so a folder whose name is
  // not valid UTF-8 comes back as the same bytes.
  QStringList arguments{"cubegen"};
  for (const std::string& arg : args) arguments << ToQString(arg);

  const QCommandLineOption templates(QStringList{"t", "templates"}, {}, "DIR");
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version(QStringList{"V", "version"});
  QCommandLineParser parser;
  parser.addOptions({templates, help, version});
  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      const std::string name = ToBytes(unknown.first());
      throw Exception("Unknown option " + std::string(name.size() == 1 ? "-" : "--") + name +
                      "; see --help");
    }
    std::string message = ToBytes(parser.errorText());
    if (!message.empty() && message.back() == '.') message.pop_back();
    throw Exception(message);
  }
  if (!parser.positionalArguments().isEmpty()) {
    throw Exception("Unexpected argument " + ToBytes(parser.positionalArguments().first()));
  }

  WindowOptions options;
  if (parser.isSet(help)) {
    options.action = WindowOptions::Action::kHelp;
  } else if (parser.isSet(version)) {
    options.action = WindowOptions::Action::kVersion;
  }
  const QStringList folders = parser.values(templates);
  if (folders.size() > 1) throw Exception("Option --templates given twice");
  if (!folders.isEmpty()) {
    const std::string folder = ToBytes(folders.first());
    if (folder.empty()) throw Exception("Option --templates needs a value");
    options.templates = std::filesystem::absolute(folder).string();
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

}  // namespace cubegen
