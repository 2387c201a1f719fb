#include "widgets/qt/tfinddialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/qt/qt_text.h"
#include "widgets/qt/tmemo.h"

namespace cubegen {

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
  connect(findNext_, &QPushButton::clicked, this, [this] { Find(memo_, Request()); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

FindRequest TFindDialog::Request() const {
  return {ToBytes(text_->text()), matchCase_->isChecked(), wholeWord_->isChecked(),
          !up_->isChecked()};
}

void TFindDialog::Open(TMemo* memo) {
  memo_ = memo;
  if (const std::string proposed = memo->TextToFind(); !proposed.empty()) {
    text_->setText(ToQString(proposed));
  }
  // What a search said while the dialog was closed, it says now.
  if (!keepStatus_) status_->clear();
  keepStatus_ = false;
  show();
  raise();
  activateWindow();
  text_->setFocus();
  text_->selectAll();
}

void TFindDialog::FindAgain(TMemo* memo, bool down) {
  if (const std::optional<FindRequest> again = last_.Again(down)) {
    Find(memo, *again);
  } else {
    Open(memo);
  }
}

void TFindDialog::Find(TMemo* memo, const FindRequest& request) {
  if (!memo) return;
  last_.Remember(request);
  const FindNotice notice = NoticeOf(memo->Find(request), request, isVisible());
  status_->setText(ToQString(notice.text));
  keepStatus_ = notice.keepForNextOpen;
  if (notice.beep) QApplication::beep();
}

QString TFindDialog::Status() const { return status_->text(); }

namespace {

// Go to line: stays open, saying the range, until a number in it is typed.
class GoToLineDialog : public QDialog {
 public:
  GoToLineDialog(QWidget* window, std::intptr_t lineCount, std::intptr_t current,
                 const std::string& caretNote)
      : QDialog(window), lineCount_(lineCount) {
    setObjectName("GoToLineDialog");
    setWindowTitle(tr("Go to Line"));
    auto* label = new QLabel(ToQString(GoToLinePrompt(lineCount)), this);
    number_ = new QLineEdit(QString::number(current), this);
    label->setBuddy(number_);
    status_ = new QLabel(this);
    status_->setObjectName("GoToLineStatus");
    status_->setMinimumHeight(status_->fontMetrics().height());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    if (!caretNote.empty()) {
      auto* origin = new QLabel(ToQString(caretNote), this);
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

void AskGoToLine(TMemo* memo) {
  const std::intptr_t caret = memo->CaretLine();
  GoToLineDialog dialog(memo->window(), memo->LineCount(), caret,
                        CaretLineNote(caret, memo->LineNote(caret)));
  if (dialog.exec() == QDialog::Accepted) memo->GoToLine(dialog.Line());
}

bool TakeSearchKey(TMemo* memo, const QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_F) {
    TFindDialog::Of(memo).Open(memo);
  } else if (event->key() == Qt::Key_F3 &&
             (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
    TFindDialog::Of(memo).FindAgain(memo, modifiers == Qt::NoModifier);
  } else if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_G) {
    AskGoToLine(memo);
  } else {
    return false;
  }
  return true;
}

}  // namespace cubegen
