#pragma once
// The dialogs of the memo commands on Qt: Find, and Go to line. What a
// search remembers and says is FindSession's (memo_commands.h); this half
// draws the dialogs and reads them.

#include <QDialog>

#include "widgets/memo_commands.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cubegen {

class TMemo;

/// The Find dialog of a window: modeless, one per window, searching the
/// memo it was last opened from.
class TFindDialog : public QDialog, public FindSession {
  Q_OBJECT

 public:
  /// The find dialog of the window `memo` is on, made on first use.
  static TFindDialog& Of(TMemo* memo);

  /// What the dialog says of the last search (empty for a plain match).
  QString Status() const;

 protected:
  bool Shown() const override { return isVisible(); }
  void ShowDialog(const std::string& proposed) override;
  void ShowStatus(const std::string& text) override;
  void Beep() override;
  void MoveOffSelection(ScintillaMemo& memo) override;

 private:
  explicit TFindDialog(QWidget* window);
  FindRequest Request() const;

  QLineEdit* text_;
  QCheckBox* matchCase_;
  QCheckBox* wholeWord_;
  QRadioButton* up_;
  QPushButton* findNext_;
  QLabel* status_;
};

/// Runs the memo command `command` on `memo`, with its window's dialogs.
void RunMemoCommand(MemoCommand command, TMemo* memo);

}  // namespace cubegen
