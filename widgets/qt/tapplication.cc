#include "widgets/qt/tapplication.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "widgets/qt/qt_text.h"
#include "widgets/qt/quit_on_signals.h"
#include "widgets/title.h"

namespace cubegen {

namespace {

// Without a display Qt would abort while starting.
bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

void ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
             const QString& informative) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setInformativeText(informative);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace

TApplication::TApplication(std::string_view programFile)
    : ApplicationBase(TitleFor(programFile)), programName_(programFile) {
  if (QCoreApplication::instance()) return;
  if (!HasDisplay()) {
    // The command needs none, which a session without one is told.
    throw Exception("No display to open the window on",
                    "DISPLAY and WAYLAND_DISPLAY are unset; cubegen-cli writes the script "
                    "without a window");
  }
  qtArgv_[0] = programName_.data();
  qt_ = std::make_unique<QApplication>(qtArgc_, qtArgv_);
  QuitOnSignals(*qt_);
}

TApplication::~TApplication() = default;

std::string TApplication::TitleFor(std::string_view programFile) {
  return cubegen::TitleFor(
      programFile, [](std::string_view text) { return ToBytes(ToQString(text).toLower()); });
}

int TApplication::Run() { return QApplication::exec(); }

void TApplication::ShowNotice(const std::string& caption, const std::string& text, bool error) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  ShowBox(error ? QMessageBox::Critical : QMessageBox::Information, ToQString(caption),
          ToQString(text), QString());
}

void TApplication::ShowErrorBox(const std::string& text, const std::string& reason) {
  ShowBox(QMessageBox::Critical, ToQString(Title()), ToQString(text), ToQString(reason));
}

}  // namespace cubegen
