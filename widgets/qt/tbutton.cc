#include "widgets/qt/tbutton.h"

#include <QKeyEvent>

#include "widgets/qt/tapplication.h"
#include "widgets/qt/tform.h"

namespace cubegen {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  // Neither button is a default button: Enter presses only the focused one.
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QAbstractButton::clicked, this, &TButton::Clicked);
}

void TButton::keyPressEvent(QKeyEvent* event) {
  // A push button outside a dialog ignores Enter; this one presses.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void TButton::Clicked() {
  if (!OnClick) return;
  Application().HandleClick(qobject_cast<TForm*>(window()), [this] { OnClick(this); });
}

}  // namespace cubegen
