#pragma once
// The memo commands a window offers (form_description.h's MemoCommand):
// Find, the next and the previous match, Go to line. What a find dialog
// remembers between searches and what it says of each is written here once;
// each toolkit's TFindDialog only draws its dialog and reads it, and each
// asks for a line number in a dialog of its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "widgets/form_description.h"
#include "widgets/memo_search.h"

namespace cubegen {

class ScintillaMemo;

/// A window's find dialog, as a search needs it: it remembers the last search
/// for F3 and Shift+F3 once the dialog is closed, and says what each search
/// found, in the dialog or by the system's beep. A toolkit's dialog derives
/// from it and draws what it is told.
///
/// The memo the dialog was last opened for is held by address: the memos
/// and the dialog are the same form's, and the dialog is made after them,
/// so it is destroyed after them and uses the address only while they live.
class FindSession {
 public:
  FindSession(const FindSession&) = delete;
  FindSession& operator=(const FindSession&) = delete;

  /// Opens the dialog for `memo`, proposing the text selected there; what a
  /// search said while the dialog was closed, it says now (else nothing).
  void Open(ScintillaMemo& memo);

  /// The last search again in `memo`, towards the end or the start; with no
  /// search yet, opens the dialog.
  void FindAgain(ScintillaMemo& memo, bool down);

  /// What the dialog says of the last search (UTF-8; empty for a plain match).
  const std::string& StatusText() const { return status_; }

 protected:
  FindSession() = default;
  virtual ~FindSession() = default;

  /// The dialog's own Find Next: `request` in the memo it was opened for.
  void FindNext(const FindRequest& request);

  // The toolkit's half.
  /// Whether the dialog is on the screen.
  virtual bool Shown() const = 0;
  /// Shows the dialog, or brings it to the front, with `proposed` in its
  /// field unless that is empty, the focus there and its text selected.
  virtual void ShowDialog(const std::string& proposed) = 0;
  /// Puts `text` on the dialog's status line (kept for when it opens).
  virtual void ShowStatus(const std::string& text) = 0;
  /// The system's beep.
  virtual void Beep() = 0;
  /// Moves the dialog off the selection of `memo` when it covers it
  /// (MoveOff, on the dialog's work area).
  virtual void MoveOffSelection(ScintillaMemo& memo) = 0;

 private:
  void Find(ScintillaMemo* memo, const FindRequest& request);

  ScintillaMemo* memo_ = nullptr;
  LastSearch last_;
  std::string status_;
  bool keepStatus_ = false;  // the status waits for the dialog to open
};

/// What the Go to line dialog is asked: the memo's line count, the caret's
/// line, and the note on where that line came from (CaretLineNote; empty
/// for none).
struct LineQuestion {
  std::intptr_t lineCount;
  std::intptr_t caretLine;
  std::string caretNote;
};

/// A toolkit's Go to line dialog: the line chosen (ParseLineNumber's), or
/// nothing when it was cancelled.
using LineAsker = std::function<std::optional<std::intptr_t>(const LineQuestion& question)>;

/// Runs the memo command `command` on `memo`, with the form's find dialog
/// `find` and its way to ask for a line. kNone does nothing.
void RunMemoCommand(MemoCommand command, ScintillaMemo& memo, FindSession& find,
                    const LineAsker& askLine);

}  // namespace cubegen
