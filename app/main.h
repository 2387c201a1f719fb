#pragma once
// The window: Memo1 receives the script, Memo2 stages the templates as they
// are read, Go runs the generator and Save writes Memo1 to a chosen file.
// The controls come from the form description (main.ui).

#include <QObject>
#include <string>

#include "ui_main.h"
#include "widgets/qt/tform.h"
#include "widgets/qt/tsavedialog.h"

namespace cubegen {

// The form description supplies Memo1, Go, Memo2 and Save, in that order.
class TForm1 : public TForm, public Ui::TForm1 {
  Q_OBJECT

 public:
  /// The window, reading its templates from `templateFolder` and showing
  /// its errors through `application`.
  TForm1(TApplication& application, std::string templateFolder, QWidget* parent = nullptr);

  TSaveDialog* SaveDialog1;

  /// Runs the generator into Memo1, staging the templates in Memo2.
  /// Raises what the run raises; the memos keep what it left.
  void GoClick(QObject* Sender);

  /// Writes Memo1's text to a file chosen in SaveDialog1; nothing on cancel.
  /// Raises EFCreateError or EWriteError; the old file then keeps its content.
  void SaveClick(QObject* Sender);

 private:
  std::string templateFolder_;
};

}  // namespace cubegen
