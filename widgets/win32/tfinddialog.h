#pragma once
// The keys and small dialogs for reading a long memo on Win32: the
// system's Find dialog (Ctrl+F), the next and the previous match (F3,
// Shift+F3) and Go to line (Ctrl+G). What is searched and selected is
// memo_search's; this half makes the dialogs and takes the keys.

#include <windows.h>

#include <optional>
#include <string>

#include "widgets/memo_search.h"
#include "widgets/win32/tform.h"

namespace cubegen {

class TMemo;

/// The Find dialog of a form: the system's modeless one (FindTextW), one
/// per form, searching the memo it was last opened from, with a line of
/// its own added below for what a search found. It keeps the last search
/// for F3 and Shift+F3 once it is closed. The form owns it.
class TFindDialog : public TObject {
 public:
  /// The find dialog of `form`, made on first use.
  static TFindDialog& Of(TForm* form);

  /// Shows the dialog for `memo`, proposing the text selected there.
  void Open(TMemo* memo);

  /// The last search again in `memo`, down or up; with no search yet, opens
  /// the dialog.
  void FindAgain(TMemo* memo, bool down);

  /// The open dialog's window, or nullptr.
  HWND Handle() const { return dialog_; }

  /// What the dialog says of the last search (UTF-8; empty for a match).
  std::string Status() const { return status_; }

 private:
  explicit TFindDialog(TForm* form);
  static LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR dialog);
  void Find(TMemo* memo, const FindRequest& request);
  void AddStatusLine();

  TForm* form_;
  TMemo* memo_ = nullptr;
  HWND dialog_ = nullptr;
  HWND statusLine_ = nullptr;
  std::string status_;
  bool keepStatus_ = false;  // the status waits for the dialog to open
  // What the system's dialog reads and writes while it is open.
  FINDREPLACEW find_{};
  wchar_t text_[512] = {};
  LastSearch last_;
};

/// Asks for a line number of `memo` in a small modal dialog, which refuses
/// any other text than a number in range; then puts the caret there.
void AskGoToLine(TMemo* memo, HWND owner);

/// Takes `key` pressed in `memo` on `form` when with the modifiers it is one of
/// Ctrl+F, F3, Shift+F3 or Ctrl+G; true when it did.
bool TakeSearchKey(TForm* form, TMemo* memo, WPARAM key, bool control, bool shift);

/// Hands `message` to the modeless dialog it is for (keys such as Tab,
/// Enter and Escape work there so); true when the dialog took it.
bool TakeDialogMessage(MSG& message);

}  // namespace cubegen
