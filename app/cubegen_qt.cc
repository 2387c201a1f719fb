// The window program: the application object, the main window, the loop.

#include <QApplication>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/main.h"
#include "app/program_icon.h"
#include "app/window_options.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/program_file.h"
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

}  // namespace

int main(int argc, char** argv) {
  // Help, version and a bad command line need no display.
  cubegen::FrontOptions options;
  if (const auto end = cubegen::ReadFrontEnd(cubegen::kWindowFront,
                                             cubegen::ProgramArguments(argc, argv), options)) {
    try {
      cubegen::Tell(*end);
    } catch (const std::exception&) {
      // Nobody reads it (a closed pipe): the status alone tells.
    }
    return end->status;
  }
  if (!HasDisplay()) {
    cubegen::WriteText(
        cubegen::TextStream::kError,
        "cubegen: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n");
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
  cubegen::TForm1 form(application, options.templateFolder);
  form.show();
  return qt.exec();
}
