#include "widgets/qt/tbutton.h"

#include <QKeyEvent>

namespace cubegen {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  // Neither button is a default button: Enter presses only the focused one.
  setAutoDefault(false);
  setDefault(false);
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

}  // namespace cubegen
