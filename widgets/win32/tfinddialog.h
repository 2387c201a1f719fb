#pragma once
// The dialogs of the memo commands on Win32: the system's Find dialog, and
// Go to line. What a search remembers and says is FindSession's
// (memo_commands.h); this half draws the dialogs and reads them.

#include <windows.h>

#include <commdlg.h>

#include <string>

#include "widgets/memo_commands.h"
#include "widgets/win32/tform.h"

namespace cubegen {

class TMemo;

/// The Find dialog of a form: the system's modeless one (FindTextW), one
/// per form, searching the memo it was last opened from, with a line of
/// its own added below for what a search found. The form owns it.
class TFindDialog : public TObject, public FindSession {
 public:
  /// The find dialog of `form`, made on first use.
  static TFindDialog& Of(TForm* form);

  /// The open dialog's window, or nullptr.
  HWND Handle() const { return dialog_; }

  /// What the dialog says of the last search (UTF-8; empty for a match).
  std::string Status() const { return StatusText(); }

 protected:
  bool Shown() const override { return dialog_ != nullptr; }
  void ShowDialog(const std::string& proposed) override;
  void ShowStatus(const std::string& text) override;
  void Beep() override;
  void MoveOffSelection(ScintillaMemo& memo) override;

 private:
  explicit TFindDialog(TForm* form);
  static LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR dialog);
  void AddStatusLine();

  HWND dialog_ = nullptr;
  HWND statusLine_ = nullptr;
  // What the system's dialog reads and writes while it is open.
  FINDREPLACEW find_{};
  wchar_t text_[512] = {};
};

/// Runs the memo command `command` on `memo` of `form`, with the form's
/// dialogs.
void RunMemoCommand(MemoCommand command, TMemo* memo, TForm* form);

/// Hands `message` to the modeless dialog it is for (keys such as Tab,
/// Enter and Escape work there so); true when the dialog took it.
bool TakeDialogMessage(MSG& message);

}  // namespace cubegen
