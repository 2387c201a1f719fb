#include "widgets/qt/tapplication.h"

#include <QApplication>
#include <QMessageBox>
#include <string>

#include "core/errors.h"
#include "platform/path.h"
#include "platform/program_file.h"
#include "widgets/qt/qt_text.h"

namespace cubegen {

TApplication::TApplication(std::string_view programFile) : title_(TitleFor(programFile)) {}

QString TApplication::TitleFor(std::string_view programFile) {
  std::string_view name = FileNameOf(programFile);
  name = name.substr(0, name.find('.'));
  const QString text = ToQString(name);
  if (text.isEmpty()) return text;
  // The first character stays as it is, even when it takes two code units.
  const qsizetype first = text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1;
  return text.left(first) + text.mid(first).toLower();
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
