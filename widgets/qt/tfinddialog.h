#pragma once
// The keys and small dialogs for reading a long memo on Qt: Find (Ctrl+F),
// the next and the previous match (F3, Shift+F3) and Go to line (Ctrl+G).
// What is searched and selected is memo_search's; this half makes the
// dialogs and takes the keys.

#include <QDialog>
#include <QPointer>

#include "widgets/memo_search.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cubegen {

class TMemo;

/// The Find dialog of a window: modeless, one per window, searching the
/// memo it was last opened from. It keeps the last search for F3 and
/// Shift+F3 once it is closed.
class TFindDialog : public QDialog {
  Q_OBJECT

 public:
  /// The find dialog of the window `memo` is on, made on first use.
  static TFindDialog& Of(TMemo* memo);

  /// Shows the dialog for `memo`, proposing the text selected there.
  void Open(TMemo* memo);

  /// The last search again in `memo`, down or up; with no search yet, opens
  /// the dialog.
  void FindAgain(TMemo* memo, bool down);

  /// What the dialog says of the last search (empty for a plain match).
  QString Status() const;

 private:
  explicit TFindDialog(QWidget* window);
  FindRequest Request() const;
  void Find(TMemo* memo, const FindRequest& request);

  QPointer<TMemo> memo_;
  LastSearch last_;
  QLineEdit* text_;
  QCheckBox* matchCase_;
  QCheckBox* wholeWord_;
  QRadioButton* up_;
  QPushButton* findNext_;
  QLabel* status_;
  bool keepStatus_ = false;  // the status waits for the dialog to open
};

/// Asks for a line number of `memo` in a small modal dialog, which refuses
/// any other text than a number in range; then puts the caret there.
void AskGoToLine(TMemo* memo);

/// Takes the key `event` pressed in `memo` when it is one of Ctrl+F, F3,
/// Shift+F3 or Ctrl+G; true when it did.
bool TakeSearchKey(TMemo* memo, const QKeyEvent* event);

}  // namespace cubegen
