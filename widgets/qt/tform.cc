#include "widgets/qt/tform.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <vector>

#include "widgets/fit_on_screen.h"
#include "widgets/qt/qt_text.h"
#include "widgets/qt/tapplication.h"
#include "widgets/qt/tmemo.h"
#include "widgets/run_handler.h"

namespace cubegen {

namespace {

// Qt presents a plain QWidget to screen readers as a pane inside a window
// even when it is the window itself; a form is presented as a window.
QAccessibleInterface* FormAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(TForm::staticMetaObject.className())) return nullptr;
  auto* form = qobject_cast<TForm*>(object);
  if (!form || !form->isWindow()) return nullptr;
  return new QAccessibleWidget(form, QAccessible::Window);
}

}  // namespace

TForm::TForm(TApplication& application, QWidget* parent)
    : QWidget(parent), application_(application) {
  static const bool installed = [] {
    QAccessible::installFactory(FormAccessible);
    return true;
  }();
  (void)installed;
}

TForm::TForm(TApplication& application, const FormDescription& form) : TForm(application) {
  setObjectName(ToQString(form.name));
  setWindowTitle(ToQString(form.caption));
  SetOuterGeometry(QRect(form.outer.x, form.outer.y, form.outer.width, form.outer.height));
}

void TForm::SetOuterGeometry(const QRect& outer) {
  outer_ = outer;
  fitted_ = QMargins();
  const QRect placed = PlacedOuterGeometry();
  // move() places the frame's corner on a top-level window; resize() sets
  // the client area, which is the whole window until a frame is known.
  move(placed.topLeft());
  SizeClient(placed, fitted_);
  FitFrame();
}

void TForm::SizeClient(const QRect& placed, const QMargins& frame) {
  const QSize client = placed.size().shrunkBy(frame);
  setMinimumSize(client);
  resize(client);
}

QRect TForm::PlacedOuterGeometry() const {
  // The screen the designed place lies on; the window's own screen when it
  // lies on none (a screen smaller than the designed place).
  QScreen* screen = QGuiApplication::screenAt(outer_.center());
  if (!screen) screen = this->screen();
  if (!screen) return outer_;
  const QRect area = screen->availableGeometry();
  const ScreenRect placed = FitOnScreen({outer_.x(), outer_.y(), outer_.width(), outer_.height()},
                                        {area.x(), area.y(), area.width(), area.height()});
  return QRect(placed.x, placed.y, placed.width, placed.height);
}

void TForm::RunHandler(const std::function<void()>& handler) {
  const QList<TMemo*> found = findChildren<TMemo*>();
  const std::vector<ScintillaMemo*> memos(found.begin(), found.end());
  // The wait cursor over the window until the memos show what the handler
  // left (painted now, not when the event loop comes to it); a dialog the
  // handler opens (Save's) puts its own cursor above it.
  const auto busy = [&found](bool on) {
    if (on) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      return;
    }
    for (TMemo* memo : found) memo->viewport()->repaint();
    QApplication::restoreOverrideCursor();
  };
  RunHandlerOver(memos, handler, busy, application_);
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // The first control in tab order that takes the focus by Tab gets it.
  for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
    if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this)) {
      w->setFocus(Qt::ActiveWindowFocusReason);
      break;
    }
  }
  FitFrame();
  // Window managers report the frame after mapping the window.
  QTimer::singleShot(0, this, &TForm::FitFrame);
  // The wait cursor, made once now: the first one a program shows loads it
  // from the cursor theme (2 to 9 ms, more on a busy machine), which the
  // first Go would pay for otherwise. Measured trade-off: the theme's images,
  // freed this early, raise malloc's threshold for fresh mappings before the
  // window's own blocks are made, which costs a million-line Go some 8% and
  // 2.6 MiB of peak memory while a typical Go gains a quarter.
  QTimer::singleShot(0, this, [] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
  });
}

void TForm::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  FitFrame();
}

void TForm::FitFrame() {
  if (!outer_.isValid() || !isWindow() || !windowHandle()) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame == fitted_) return;
  fitted_ = frame;
  const QRect placed = PlacedOuterGeometry();
  SizeClient(placed, frame);
  move(placed.topLeft());
}

}  // namespace cubegen
