// The window program: the application object, the main window, the loop.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/main.h"
#include "platform/process.h"
#include "platform/program_file.h"
#include "platform/qt/quit_on_signals.h"
#include "platform/qt/tapplication.h"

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
  if (!HasDisplay()) {
    std::fputs(
        "cubegen: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n",
        stderr);
    return 1;
  }
  // A file-size limit or a full pipe fails a Save with its message box
  // instead of killing the window.
  cubegen::ReportWriteLimitsAsErrors();
  QApplication qt(argc, argv);
  cubegen::QuitOnSignals(qt);
  cubegen::TApplication application(cubegen::ProgramFilePath());
  cubegen::TForm1 form;
  form.show();
  return qt.exec();
}
