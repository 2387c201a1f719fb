#include "widgets/qt/tapplication.h"

#include <QApplication>
#include <QMessageBox>
#include <string>

#include "core/errors.h"
#include "widgets/qt/qt_text.h"
#include "widgets/title.h"

namespace cubegen {

TApplication::TApplication(std::string_view programFile)
    : title_(ToQString(TitleFor(programFile))) {}

std::string TApplication::TitleFor(std::string_view programFile) {
  return cubegen::TitleFor(programFile,
                           [](std::string_view text) { return ToBytes(ToQString(text).toLower()); });
}

void TApplication::SetErrorDisplay(ErrorDisplay display) { display_ = std::move(display); }

void TApplication::ShowMessage(const std::string& message, const std::string& reason) {
  const QString text = ToQString(DisplayMessage(message));
  const QString informative = ToQString(DisplayMessage(reason));
  if (display_) {
    display_(title_, text, informative);
    return;
  }
  QMessageBox box(QMessageBox::Critical, title_, text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setInformativeText(informative);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace cubegen
