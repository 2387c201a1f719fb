#include "platform/qt/tform.h"

#include <QTimer>
#include <QWindow>

#include "platform/qt/tmemo.h"

namespace cubegen {

TForm::TForm(QWidget* parent) : QWidget(parent) {}

void TForm::SetOuterGeometry(const QRect& outer) {
  outer_ = outer;
  fitted_ = QMargins();
  // move() places the frame's corner on a top-level window; resize() sets
  // the client area, which is the whole window until a frame is known.
  move(outer.topLeft());
  resize(outer.size());
  FitFrame();
}

void TForm::PullLines() {
  for (TMemo* memo : findChildren<TMemo*>()) memo->PullLines();
}

void TForm::PushLines() {
  for (TMemo* memo : findChildren<TMemo*>()) memo->PushLines();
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
  resize(outer_.width() - frame.left() - frame.right(),
         outer_.height() - frame.top() - frame.bottom());
  move(outer_.topLeft());
}

}  // namespace cubegen
