#include "widgets/qt/tapplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "widgets/qt/qt_text.h"
#include "widgets/qt/quit_on_signals.h"
#include "widgets/title.h"

namespace cubegen {

namespace {

// Without a display Qt would abort while starting.
bool HasDisplay() {
  // One non-empty variable is enough; an empty one counts as unset.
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

// The user's input to a form while a handler runs: held and delivered once
// the run is over, in order, as typed ahead (a second click on Go runs Go
// again then, as in the Windows window, whose system queues it). Nothing of
// it reaches the form mid-run. A dialog the handler opens (Save's), and its
// popups, take their input.
class InputWhileBusy : public QObject {
 public:
  // The filter, on the application that runs now (installing it again
  // only moves it to the front).
  static InputWhileBusy& Get() {
    static auto* filter = new InputWhileBusy;
    qApp->installEventFilter(filter);
    return *filter;
  }

  void Begin() {
    busy_ = true;
    sinceEvents.start();
  }

  // Delivers what was held, once the run's own events are done.
  void End() {
    busy_ = false;
    for (Held& held : held_) {
      if (held.receiver) QCoreApplication::postEvent(held.receiver, held.event.release());
    }
    held_.clear();
  }

  bool Busy() const { return busy_; }

  QElapsedTimer sinceEvents;  // since the events last ran during the handler

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!IsUserInput(event->type()) || !OfAForm(watched)) {
      return QObject::eventFilter(watched, event);
    }
    if (!busy_) return QObject::eventFilter(watched, event);
    held_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
    return true;
  }

 private:
  struct Held {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };

  // A form's control, or a shortcut of a form.
  static bool OfAForm(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr && object->parent() != nullptr) {
      widget = qobject_cast<QWidget*>(object->parent());  // a shortcut's
    }
    return widget != nullptr && widget->window()->windowType() == Qt::Window;
  }

  static bool IsUserInput(QEvent::Type type) {
    switch (type) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
      case QEvent::InputMethod:
        return true;
      default:
        return false;
    }
  }

  bool busy_ = false;
  std::vector<Held> held_;
};

// How long a handler may keep the events waiting: the window repaints what
// is uncovered and answers the window manager's ping well within half a
// second, and a Go of millions of lines spends little of its time on it.
constexpr qint64 kEventsEveryMs = 100;

}  // namespace

TApplication::TApplication(std::string_view programFile)
    : ApplicationBase(TitleFor(programFile)), programName_(programFile) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) InputWhileBusy::Get();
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
  // Installed now, on the application just made, to hold input during runs.
  InputWhileBusy::Get();
}

TApplication::~TApplication() = default;

std::string TApplication::TitleFor(std::string_view programFile) {
  return cubegen::TitleFor(
      programFile, [](std::string_view text) { return ToBytes(ToQString(text).toLower()); });
}

int TApplication::Run() { return QApplication::exec(); }

void TApplication::SetBusy(bool busy) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  InputWhileBusy& input = InputWhileBusy::Get();
  if (busy) {
    input.Begin();
    return;
  }
  if (!input.Busy()) return;
  // What came in since the events last ran is held too.
  QCoreApplication::processEvents();
  input.End();
}

void TApplication::KeepAlive() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  InputWhileBusy& input = InputWhileBusy::Get();
  if (!input.Busy() || input.sinceEvents.elapsed() < kEventsEveryMs) return;
  QCoreApplication::processEvents();
  input.sinceEvents.start();
}

void TApplication::ShowNotice(const std::string& caption, const std::string& text, bool error) {
  // The cast also gives null for a bare QCoreApplication, which cannot show widgets.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  ShowBox(error ? QMessageBox::Critical : QMessageBox::Information, ToQString(caption),
          ToQString(text), QString());
}

void TApplication::ShowErrorBox(const std::string& text, const std::string& reason) {
  ShowBox(QMessageBox::Critical, ToQString(Title()), ToQString(text), ToQString(reason));
}

}  // namespace cubegen
