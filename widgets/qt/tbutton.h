#pragma once
// TButton: a push button that also clicks on Enter while it has the focus
// (Space already does), and runs its handler at the application object's
// edge, where an error the handler raises is caught and shown.

#include <QPushButton>
#include <functional>

namespace cubegen {

class TButton : public QPushButton {
  Q_OBJECT

 public:
  /// A click handler: receives the control that sent the click.
  using Handler = std::function<void(QObject* sender)>;

  explicit TButton(QWidget* parent = nullptr);

  /// Runs on every click, inside the application object's error boundary.
  Handler OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Clicked();
};

}  // namespace cubegen
