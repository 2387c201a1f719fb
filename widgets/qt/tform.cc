#include "widgets/qt/tform.h"

#include <Scintilla.h>
#include <ScintillaEditBase.h>

#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/errors.h"
#include "widgets/fit_on_screen.h"
#include "widgets/qt/qt_text.h"
#include "widgets/qt/tapplication.h"
#include "widgets/qt/tbutton.h"
#include "widgets/qt/tfinddialog.h"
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

QKeySequence KeysOf(const KeyDescription& key) {
  const Qt::Key base = key.letter ? static_cast<Qt::Key>(Qt::Key_A + (key.letter - 'A'))
                                  : static_cast<Qt::Key>(Qt::Key_F1 + (key.function - 1));
  Qt::KeyboardModifiers modifiers;
  if (key.ctrl) modifiers |= Qt::ControlModifier;
  if (key.shift) modifiers |= Qt::ShiftModifier;
  return QKeySequence(QKeyCombination(modifiers, base));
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
  const FormPlacement placed = Placement();
  // move() places the frame's corner on a top-level window; resize() sets
  // the client area, which is the whole window until a frame is known.
  move(placed.outer.x, placed.outer.y);
  SizeClient(placed, fitted_);
  FitFrame();
}

void TForm::SizeClient(const FormPlacement& placed, const QMargins& frame) {
  const QSize client = QSize(placed.outer.width, placed.outer.height).shrunkBy(frame);
  setMinimumSize(client);
  resize(client);
  LayOut(placed.scale);
}

FormPlacement TForm::Placement() const {
  const ScreenRect designed{outer_.x(), outer_.y(), outer_.width(), outer_.height()};
  // The screen the designed place lies on; the window's own screen when it
  // lies on none (a screen smaller than the designed place).
  QScreen* screen = QGuiApplication::screenAt(outer_.center());
  if (!screen) screen = this->screen();
  if (!screen) return {designed, 1};
  const QRect area = screen->availableGeometry();
  return PlaceForm(designed, fitted_.left() + fitted_.right(), fitted_.top() + fitted_.bottom(),
                   {area.x(), area.y(), area.width(), area.height()});
}

void TForm::LayOut(double scale) {
  scale_ = scale;
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->isWindow()) continue;
    const auto known = std::find_if(designed_.begin(), designed_.end(),
                                    [control](const Designed& d) { return d.control == control; });
    if (known == designed_.end())
      designed_.push_back({control, control->geometry(), control->font()});
  }
  for (Designed& d : designed_) {
    // Untouched at the scale it already has: a form that fits keeps every
    // control exactly as made.
    if (!d.control || d.scale == scale) continue;
    d.scale = scale;
    const ScreenRect at =
        ScaledBy({d.bounds.x(), d.bounds.y(), d.bounds.width(), d.bounds.height()}, scale);
    d.control->setGeometry(at.x, at.y, at.width, at.height);
    if (auto* editor = qobject_cast<ScintillaEditBase*>(d.control.data())) {
      // The editor's text through its zoom, in whole points added to its
      // own size.
      const double points = d.font.pointSizeF();
      editor->send(
          SCI_SETZOOM,
          static_cast<uptr_t>(points > 0 ? std::lround(points * scale) - std::lround(points) : 0));
      continue;
    }
    QFont font = d.font;
    if (d.font.pointSizeF() > 0) {
      font.setPointSizeF(d.font.pointSizeF() * scale);
    } else {
      font.setPixelSize(std::max(1, static_cast<int>(std::lround(d.font.pixelSize() * scale))));
    }
    d.control->setFont(font);
  }
}

void TForm::AddCommands(std::span<const CommandDescription> commands) {
  for (const CommandDescription& command : commands) {
    const QKeySequence keys = KeysOf(command.key);
    if (command.button) {
      auto* button = findChild<TButton*>(ToQString(command.button->name));
      if (!button) {
        throw Exception("The command " + std::string(command.name) + " has no button " +
                        std::string(command.button->name));
      }
      // The key clicks at once, as the mouse does (a button's own shortcut
      // would show the press for a moment first).
      auto* shortcut = new QShortcut(keys, this);
      connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
      continue;
    }
    // One shortcut per memo, which answers only while that memo has the
    // focus, so that the command knows its memo.
    for (TMemo* memo : findChildren<TMemo*>(Qt::FindDirectChildrenOnly)) {
      auto* shortcut = new QShortcut(keys, memo);
      shortcut->setContext(Qt::WidgetShortcut);
      connect(shortcut, &QShortcut::activated, memo,
              [memo, run = command.memoCommand] { RunMemoCommand(run, memo); });
    }
  }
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
      TApplication::SetBusy(true);
      return;
    }
    for (TMemo* memo : found) memo->viewport()->repaint();
    TApplication::SetBusy(false);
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
  const FormPlacement placed = Placement();
  SizeClient(placed, frame);
  move(placed.outer.x, placed.outer.y);
}

}  // namespace cubegen
