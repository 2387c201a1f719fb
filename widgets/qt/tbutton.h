#pragma once
// TButton: a push button that also clicks on Enter while it has the focus
// (Space already does). A click runs OnClick through its form's
// TForm::RunHandler.

#include <QPushButton>
#include <functional>

#include "widgets/form_description.h"

namespace cubegen {

class TForm;

class TButton : public QPushButton {
  Q_OBJECT

 public:
  /// A button on `form` as `button` describes it.
  TButton(TForm* form, const ButtonDescription& button);

  /// What a click does; nothing while empty.
  std::function<void()> OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace cubegen
