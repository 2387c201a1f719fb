#pragma once
// TButton: a push button that also clicks on Enter while it has the focus
// (Space already does). Its form connects clicked() to a handler, which it
// runs through TForm::RunHandler.

#include <QPushButton>

namespace cubegen {

class TButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TButton(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace cubegen
