#include "widgets/qt/tbutton.h"

#include <QKeyEvent>

#include "widgets/qt/qt_text.h"
#include "widgets/qt/tform.h"

namespace cubegen {

TButton::TButton(TForm* form, const ButtonDescription& button) : QPushButton(form) {
  setObjectName(ToQString(button.name));
  setText(ToQString(button.caption));
  setGeometry(button.bounds.x, button.bounds.y, button.bounds.width, button.bounds.height);
  // Neither button is a default button: Enter presses only the focused one.
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QAbstractButton::clicked, form, [this, form] { form->RunHandler(OnClick); });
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
