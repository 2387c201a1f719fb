// The window program: the application object, the main window, the loop.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/main.h"
#include "app/program_icon.h"
#include "app/window_options.h"
#include "core/errors.h"
#include "platform/process.h"
#include "platform/program_file.h"
#include "platform/template_folder.h"
#include "widgets/qt/quit_on_signals.h"
#include "widgets/qt/tapplication.h"

namespace {

// Without a display Qt would abort while starting; say so instead.
bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// Reads the command line into `options`. Returns the exit status when the
// program ends here (help, version, a bad command line: none of them needs
// a display), or -1 to go on and open the window.
int ReadCommandLine(int argc, char** argv, cubegen::WindowOptions& options) {
  try {
    options = cubegen::ReadWindowOptions(cubegen::ProgramArguments(argc, argv));
  } catch (const std::exception& e) {
    const std::string message = cubegen::DisplayLine(e);
    std::fprintf(stderr, "cubegen: %s\n", message.c_str());
    return 2;
  }
  switch (options.action) {
    case cubegen::WindowOptions::Action::kHelp:
      std::fputs(cubegen::WindowHelpText().c_str(), stdout);
      return 0;
    case cubegen::WindowOptions::Action::kVersion:
      std::fputs(cubegen::WindowVersionText().c_str(), stdout);
      return 0;
    case cubegen::WindowOptions::Action::kWindow:
      break;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  cubegen::WindowOptions options;
  if (const int status = ReadCommandLine(argc, argv, options); status >= 0) return status;
  if (!HasDisplay()) {
    std::fputs(
        "cubegen: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n",
        stderr);
    return 1;
  }
  // A file-size limit or a full pipe fails a Save with its message box
  // instead of killing the window.
  cubegen::ReportWriteLimitsAsErrors();
  // Qt sees only the program name: the arguments are ours, and a folder
  // named like one of Qt's options must not be taken for it.
  int qtArgc = 1;
  QApplication qt(qtArgc, argv);
  cubegen::QuitOnSignals(qt);
  // Ties the window to its desktop entry, for the icon and name a desktop shows.
  QApplication::setDesktopFileName(QStringLiteral(CUBEGEN_APP_ID));
  // The icon also where no desktop entry is read (a plain window manager,
  // the program run from its build folder); every window of it shows it.
  QApplication::setWindowIcon(cubegen::ProgramIcon());
  cubegen::TApplication application(cubegen::ProgramFilePath());
  // The folder is chosen once, at start: every Go reads the same set.
  cubegen::TForm1 form(
      application, cubegen::TemplateFolder(options.templates, cubegen::ProgramTemplatePlaces()));
  form.show();
  return qt.exec();
}
