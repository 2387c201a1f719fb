#pragma once
// The window: Memo1 receives the script, Memo2 stages the templates as they
// are read, Go runs the generator and Save writes Memo1 to a chosen file.
// The controls are made from the form's description (form1.h); the same
// unit builds on either toolkit's widgets.

#include <string>

#include "widgets/toolkit.h"

namespace cubegen {

class TForm1 : public TForm {
 public:
  /// The window, reading its templates from `templateFolder` (chosen for
  /// the reason `why`, "given by -t") and showing its errors through
  /// `application`.
  TForm1(TApplication& application, std::string templateFolder, std::string why = {});

  TMemo* Memo1;
  TButton* Go;
  TMemo* Memo2;
  TButton* Save;
  TSaveDialog* SaveDialog1;

  /// Runs the generator into Memo1, staging the templates in Memo2.
  /// Raises what the run raises; the memos keep what it left.
  void GoClick(TObject* Sender);

  /// Writes Memo1's text to a file chosen in SaveDialog1; nothing on cancel.
  /// Raises EFCreateError or EWriteError; the old file then keeps its content.
  void SaveClick(TObject* Sender);

 private:
  // Memo2 names the folder and the template it last read, in its tooltip
  // and to screen readers, so that the author knows which set Go used.
  void DescribeMemo2();

  std::string templateFolder_;
  std::string why_;
  std::string lastRead_;
};

}  // namespace cubegen
