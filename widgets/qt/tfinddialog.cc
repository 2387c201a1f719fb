/*
 * Builds the modeless Find dialog and the modal Go to Line dialog, and hands both to the shared
 * memo commands. RunMemoCommand gets the window's one TFindDialog and passes it on, together with
 * a callback that asks for a line number. Clicking Find Next packs the fields into a FindRequest
 * for FindNext; notices come back through ShowStatus, and MoveOffSelection shifts the dialog away
 * from the selection. The line question runs its own loop and answers with a number, or with
 * nothing when cancelled.
 */
#include "widgets/qt/tfinddialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "widgets/qt/qt_text.h"
#include "widgets/qt/tmemo.h"

namespace cubegen {

// The window's direct children serve as the registry: a dialog made here has the window as parent,
// so the next call finds it. Memos in the same window therefore share one dialog, which the window
// deletes. Cancel merely hides it, so its text and options last until the next search.
TFindDialog& TFindDialog::Of(TMemo* memo) {
  QWidget* window = memo->window();
  if (auto* found = window->findChild<TFindDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
    return *found;
  }
  return *new TFindDialog(window);
}

TFindDialog::TFindDialog(QWidget* window) : QDialog(window) {
  setObjectName("FindDialog");
  setWindowTitle(tr("Find"));
  setModal(false);
  text_ = new QLineEdit(this);
  matchCase_ = new QCheckBox(tr("Match &case"), this);
  wholeWord_ = new QCheckBox(tr("Match &whole word only"), this);
  auto* direction = new QGroupBox(tr("Direction"), this);
  up_ = new QRadioButton(tr("&Up"), direction);
  auto* down = new QRadioButton(tr("&Down"), direction);
  down->setChecked(true);
  auto* directions = new QHBoxLayout(direction);
  directions->addWidget(up_);
  directions->addWidget(down);
  findNext_ = new QPushButton(tr("&Find Next"), this);
  findNext_->setDefault(true);
  // Matches the empty field at the start; from then on textChanged keeps the button in step, so a
  // click never sends an empty search.
  findNext_->setEnabled(false);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  // A line of its own, so that a notice never resizes the dialog.
  status_ = new QLabel(this);
  status_->setObjectName("FindStatus");
  status_->setMinimumHeight(status_->fontMetrics().height());
  auto* label = new QLabel(tr("Fi&nd what:"), this);
  label->setBuddy(text_);

  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0);
  grid->addWidget(text_, 0, 1, 1, 2);
  grid->addWidget(findNext_, 0, 3);
  grid->addWidget(matchCase_, 1, 0, 1, 2);
  grid->addWidget(direction, 1, 2, 2, 1);
  grid->addWidget(cancel, 1, 3);
  grid->addWidget(wholeWord_, 2, 0, 1, 2);
  grid->addWidget(status_, 3, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  text_->setMinimumWidth(fontMetrics().averageCharWidth() * 28);

  connect(text_, &QLineEdit::textChanged, this,
          [this](const QString& text) { findNext_->setEnabled(!text.isEmpty()); });
  connect(findNext_, &QPushButton::clicked, this, [this] { FindNext(Request()); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The order of the values must follow FindRequest's fields. The radio buttons share a parent and
// exclude each other, so "not up" means down.
FindRequest TFindDialog::Request() const {
  return {ToBytes(text_->text()), matchCase_->isChecked(), wholeWord_->isChecked(),
          !up_->isChecked()};
}

void TFindDialog::ShowDialog(const std::string& proposed) {
  // With nothing proposed the previous search text stays, and selecting it below lets typing
  // replace it.
  if (!proposed.empty()) text_->setText(ToQString(proposed));
  show();
  raise();
  activateWindow();
  text_->setFocus();
  text_->selectAll();
}

void TFindDialog::ShowStatus(const std::string& text) { status_->setText(ToQString(text)); }

void TFindDialog::Beep() { QApplication::beep(); }

// The memo must be a TMemo, as the cast is unchecked. MoveOff compares three rectangles, so all of
// them have to be in global screen coordinates.
void TFindDialog::MoveOffSelection(ScintillaMemo& memo) {
  auto& editor = static_cast<TMemo&>(memo);
  const EditorMessages send{
      reinterpret_cast<EditorMessages::Function>(editor.send(SCI_GETDIRECTFUNCTION)),
      static_cast<std::intptr_t>(editor.send(SCI_GETDIRECTPOINTER))};
  // The editor's places are the text area's, its viewport.
  const ScreenRect inEditor = SelectionBounds(send);
  // Only the corner needs mapping, as width and height stay the same: with the viewport at (300,
  // 200) on the screen, a selection at (40, 60) lands at (340, 260).
  const QPoint corner = editor.viewport()->mapToGlobal(QPoint(inEditor.x, inEditor.y));
  const QScreen* screen = this->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = frameGeometry();
  const ScreenRect to = MoveOff({frame.x(), frame.y(), frame.width(), frame.height()},
                                {corner.x(), corner.y(), inEditor.width, inEditor.height},
                                {area.x(), area.y(), area.width(), area.height()});
  // move() places the frame's corner.
  if (to.x != frame.x() || to.y != frame.y()) move(to.x, to.y);
}

QString TFindDialog::Status() const { return status_->text(); }

namespace {

// Go to line: stays open, saying the range, until a number in it is typed.
class GoToLineDialog : public QDialog {
 public:
  GoToLineDialog(QWidget* window, const LineQuestion& question)
      : QDialog(window), lineCount_(question.lineCount) {
    setObjectName("GoToLineDialog");
    setWindowTitle(tr("Go to Line"));
    auto* label = new QLabel(ToQString(GoToLinePrompt(lineCount_)), this);
    number_ = new QLineEdit(QString::number(question.caretLine), this);
    label->setBuddy(number_);
    status_ = new QLabel(this);
    status_->setObjectName("GoToLineStatus");
    status_->setMinimumHeight(status_->fontMetrics().height());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept() is virtual, so this connection reaches the override below and OK cannot skip the
    // check of the number.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    if (!question.caretNote.empty()) {
      auto* origin = new QLabel(ToQString(question.caretNote), this);
      origin->setObjectName("GoToLineOrigin");
      layout->addWidget(origin);
    }
    layout->addWidget(label);
    layout->addWidget(number_);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    number_->selectAll();
  }

  std::intptr_t Line() const { return line_; }

  // Only a number that parses reaches QDialog::accept(), which ends exec(); otherwise the dialog
  // stays open with the refused text selected for retyping. line_ is set first, so Line() is
  // meaningful only after acceptance.
  void accept() override {
    if (const auto line = ParseLineNumber(ToBytes(number_->text()), lineCount_)) {
      line_ = *line;
      QDialog::accept();
      return;
    }
    status_->setText(ToQString(LineNumberRefused(lineCount_)));
    number_->setFocus();
    number_->selectAll();
  }

 private:
  std::intptr_t lineCount_;
  std::intptr_t line_ = 0;
  QLineEdit* number_;
  QLabel* status_;
};

}  // namespace

void RunMemoCommand(MemoCommand command, TMemo* memo) {
  RunMemoCommand(command, *memo, TFindDialog::Of(memo),
                 [memo](const LineQuestion& question) -> std::optional<std::intptr_t> {
                   // Lives on the stack, so the line has to be read before the callback returns.
                   GoToLineDialog dialog(memo->window(), question);
                   const bool chosen = dialog.exec() == QDialog::Accepted;
                   // Back to the memo, where the caret is, also where no
                   // window manager gives the window its activation back.
                   memo->activateWindow();
                   memo->setFocus(Qt::OtherFocusReason);
                   if (!chosen) return std::nullopt;
                   return dialog.Line();
                 });
}

}  // namespace cubegen
