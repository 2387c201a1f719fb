#include "widgets/qt/tapplication.h"

#include <QApplication>
#include <QMessageBox>
#include <string>

#include "core/errors.h"
#include "platform/path.h"
#include "platform/program_file.h"
#include "widgets/qt/qt_text.h"
#include "widgets/qt/tform.h"

namespace cubegen {

namespace {
TApplication* current = nullptr;
}

TApplication& Application() {
  if (current) return *current;
  // No application object is alive: one titled after the running program.
  static TApplication fallback(ProgramFilePath());
  return fallback;
}

TApplication::TApplication(std::string_view programFile) : title_(TitleFor(programFile)) {
  current = this;
}

TApplication::~TApplication() {
  if (current == this) current = nullptr;
}

QString TApplication::TitleFor(std::string_view programFile) {
  std::string_view name = FileNameOf(programFile);
  name = name.substr(0, name.find('.'));
  const QString text = ToQString(name);
  if (text.isEmpty()) return text;
  // The first character stays as it is, even when it takes two code units.
  const qsizetype first = text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1;
  return text.left(first) + text.mid(first).toLower();
}

void TApplication::HandleClick(TForm* form, const std::function<void()>& handler) {
  std::string message;
  std::string reason;
  bool failed = false;
  // A failure while pulling or pushing the memos is shown like one of the handler.
  auto guarded = [&](const std::function<void()>& step) {
    try {
      step();
    } catch (const std::exception& error) {
      if (!failed) {
        message = MessageOf(error);
        reason = ReasonOf(error);
      }
      failed = true;
    } catch (...) {
      if (!failed) message = "Unknown error";
      failed = true;
    }
  };
  guarded([&] {
    if (form) form->PullLines();
    handler();
  });
  // The memos show what the handler left before the box covers them.
  guarded([&] {
    if (form) form->PushLines();
  });
  if (failed) ShowMessage(message, reason);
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
