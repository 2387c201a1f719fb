// The small dialogs for reading a long script in the window: Find and what
// it says in the dialog, F3 and Shift+F3 after it closed, the dialog moved
// off the match it shows, Go to line refusing a number out of range and
// telling where a line came from; and the wait cursor while a handler runs.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "widgets/qt/tbutton.h"
#include "widgets/qt/tfinddialog.h"
#include "widgets/qt/tmemo.h"
#include "window_test_util.h"

namespace cubegen::testing {
namespace {

// Drives the shown window with synthetic key presses and button clicks, then reads the results
// back from the editor, the dialogs and the files written. The fixture opens a fresh window for
// each test and keeps a pointer to its script memo. Selections travel as start and end positions,
// so a search result can be compared with one pair of numbers. Dialogs that would block are
// answered from a timer or a runner, set before the key or click that opens them.
struct Selection {
  long start, end;
  bool operator==(const Selection&) const = default;
};

// GoogleTest finds this overload through the namespace of Selection, so it has to stay beside the
// struct; a failure then prints 2..5 instead of raw bytes.
void PrintTo(const Selection& s, std::ostream* out) { *out << s.start << ".." << s.end; }

class FindKeysTest : public WindowTest {
 protected:
  // The base SetUp creates form_, so it has to run before the window is shown and memo_ is taken
  // from it. A fatal failure here keeps the test body from running.
  void SetUp() override {
    WindowTest::SetUp();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    memo_ = form_->Memo1;
  }

  Selection Selected() const {
    return {memo_->send(SCI_GETSELECTIONSTART), memo_->send(SCI_GETSELECTIONEND)};
  }
  void Select(unsigned long start, long end) { memo_->send(SCI_SETSEL, start, end); }
  TFindDialog* Dialog() const { return form_->findChild<TFindDialog*>(); }

  TMemo* memo_ = nullptr;
};

TEST_F(FindKeysTest, FindSaysInTheDialogWhenItWrapsOrFindsNothing) {
  memo_->SetText("a c14 b C14\r\nc14_front\r\n");
  Select(2, 5);
  QTest::keyClick(memo_, Qt::Key_F, Qt::ControlModifier);
  TFindDialog* dialog = Dialog();
  ASSERT_TRUE(dialog && dialog->isVisible());
  auto* field = dialog->findChild<QLineEdit*>();
  EXPECT_EQ(field->text(), "c14");  // the selection proposed
  EXPECT_EQ(field->selectedText(), "c14");
  // In the text, c14 sits at 2..5, C14 at 8..11 and the start of c14_front at 13..16. Starting
  // from the selected first match, Return therefore goes to the second, which shows that case is
  // ignored, then to the third inside a longer word, and then wraps to 2..5.
  const struct {
    Selection selected;
    QString status;
  } steps[] = {
      {{8, 11}, ""},
      {{13, 16}, ""},
      {{2, 5}, "Passed the end of the text; went on from the start."},
  };
  for (const auto& step : steps) {
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Selected(), step.selected);
    EXPECT_EQ(dialog->Status(), step.status);
  }
  // Selecting the old search text first makes the typed keys replace it rather than extend it.
  field->selectAll();
  QTest::keyClicks(field, "c15");
  QTest::keyClick(field, Qt::Key_Return);
  // A failed search leaves the previous match selected.
  EXPECT_EQ(Selected(), (Selection{2, 5}));
  EXPECT_EQ(dialog->Status(), "Cannot find \"c15\".");
  EXPECT_EQ(memo_->Text(), "a c14 b C14\r\nc14_front\r\n");
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(FindKeysTest, F3AndShiftF3SearchAgainAfterTheDialogClosed) {
  memo_->SetText("c14 x c14 y c140");
  // Before any search, F3 opens the dialog.
  QTest::keyClick(memo_, Qt::Key_F3);
  TFindDialog* dialog = Dialog();
  ASSERT_TRUE(dialog && dialog->isVisible());
  auto* field = dialog->findChild<QLineEdit*>();
  QTest::keyClicks(field, "c14");
  for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
    if (box->text().contains("whole")) box->setChecked(true);
  }
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(Selected(), (Selection{0, 3}));
  dialog->reject();
  const struct {
    Qt::KeyboardModifier modifier;
    Selection selected;
  } steps[] = {
      {Qt::NoModifier, {6, 9}},     // the whole word only, not c140
      {Qt::NoModifier, {0, 3}},     // wrapped
      {Qt::ShiftModifier, {6, 9}},  // wrapped back
      {Qt::ShiftModifier, {0, 3}},
  };
  for (const auto& step : steps) {
    QTest::keyClick(memo_, Qt::Key_F3, step.modifier);
    EXPECT_EQ(Selected(), step.selected);
  }
  EXPECT_FALSE(dialog->isVisible());
  // A wrap with the dialog closed: the dialog says so when it next opens.
  QTest::keyClick(memo_, Qt::Key_F3);
  QTest::keyClick(memo_, Qt::Key_F3);
  EXPECT_EQ(Selected(), (Selection{0, 3}));
  QTest::keyClick(memo_, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->Status(), "Passed the end of the text; went on from the start.");
}

// Where the selection lies on the screen: from its first character's left
// to its last one's right, as high as its line.
QRect SelectionOnScreen(TMemo* memo) {
  const long start = memo->send(SCI_GETSELECTIONSTART), end = memo->send(SCI_GETSELECTIONEND);
  const QPoint left(static_cast<int>(memo->send(SCI_POINTXFROMPOSITION, 0, start)),
                    static_cast<int>(memo->send(SCI_POINTYFROMPOSITION, 0, start)));
  const int right = static_cast<int>(memo->send(SCI_POINTXFROMPOSITION, 0, end));
  const int height = static_cast<int>(
      memo->send(SCI_TEXTHEIGHT, static_cast<unsigned long>(memo->send(
                                     SCI_LINEFROMPOSITION, static_cast<unsigned long>(start)))));
  return QRect(memo->viewport()->mapToGlobal(left), QSize(right - left.x(), height));
}

TEST_F(FindKeysTest, TheDialogMovesOffAMatchItWouldCover) {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\r\n";
  memo_->SetText(text + "the marker\r\n");
  QTest::keyClick(memo_, Qt::Key_F, Qt::ControlModifier);
  TFindDialog* dialog = Dialog();
  ASSERT_TRUE(dialog && dialog->isVisible());
  auto* field = dialog->findChild<QLineEdit*>();
  QTest::keyClicks(field, "marker");
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_EQ(Selected(),
            (Selection{static_cast<long>(text.size()) + 4, static_cast<long>(text.size()) + 10}));
  // The dialog put over the match, which the next search finds again where
  // it is.
  const QRect match = SelectionOnScreen(memo_);
  ASSERT_FALSE(match.isEmpty());
  dialog->move(match.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
  ASSERT_TRUE(dialog->frameGeometry().intersects(match));
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(dialog->Status(), "Passed the end of the text; went on from the start.");
  ASSERT_EQ(SelectionOnScreen(memo_), match);
  EXPECT_FALSE(dialog->frameGeometry().intersects(match))
      << ::testing::PrintToString(dialog->frameGeometry());
  EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
}

TEST_F(FindKeysTest, GoToLineRefusesANumberOutOfRangeInTheDialog) {
  std::string text;
  for (int i = 1; i <= 10; ++i) text += "line " + std::to_string(i) + "\r\n";
  memo_->SetText(text);
  Select(20, 20);  // on line 3
  QStringList seen;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* field = dialog->findChild<QLineEdit*>();
    auto* status = dialog->findChild<QLabel*>("GoToLineStatus");
    seen << field->text();
    for (const char* typed : {"0", "12", "x", "7"}) {
      field->selectAll();
      QTest::keyClicks(field, typed);
      QTest::keyClick(field, Qt::Key_Return);
      seen << (dialog->isVisible() ? status->text() : "closed");
    }
  });
  QTest::keyClick(memo_, Qt::Key_G, Qt::ControlModifier);
  const QString refused = "Type a line number from 1 to 11.";
  EXPECT_EQ(seen, (QStringList{"3", refused, refused, refused, "closed"}));
  const long caret = memo_->send(SCI_GETCURRENTPOS);
  EXPECT_EQ(caret, memo_->send(SCI_POSITIONFROMLINE, 6UL));
}

// The origin of the caret's line, told while Memo1 holds Go's script as it
// was written: 1.s of 2 lines, 2.s of 1, 3.s of none, 4.s of 3.
TEST_F(FindKeysTest, GoToLineTellsWhereTheCaretsLineCameFromUntilTheScriptIsEdited) {
  Templates("one\r\none b", "two", "", "c1\r\nc1 b\r\nc1 c\r\n");
  Click(form_->Go);
  ASSERT_TRUE(boxes_.empty());
  const auto originShown = [this](unsigned long line) {
    // In the memo, as the user presses it there: Go took the focus, and the
    // window has its activation back once the last dialog closed.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    memo_->setFocus();
    memo_->send(SCI_GOTOLINE, line - 1);
    QString shown = "no dialog";
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      auto* origin = dialog->findChild<QLabel*>("GoToLineOrigin");
      shown = origin ? origin->text() : "";
      dialog->reject();
    });
    QTest::keyClick(memo_, Qt::Key_G, Qt::ControlModifier);
    return shown;
  };
  EXPECT_EQ(originShown(2), "Line 2: 1.s:2");
  EXPECT_EQ(originShown(3), "Line 3: generated (centres, cube 1)");
  EXPECT_EQ(originShown(2628), "Line 2628: 4.s:2 (cube 10)");
  EXPECT_EQ(originShown(4377), "Line 4377: generated (handler ButtonZMinusCCW_press)");
  EXPECT_EQ(originShown(4378), "");  // the empty line after the last break
  TypeText(memo_, "x");
  EXPECT_EQ(originShown(2), "");
  // Undone, the script is no longer Go's either: the undo is an edit too.
  memo_->send(SCI_UNDO);
  EXPECT_EQ(originShown(2), "");

  // A Go that fails at 3.s wrote the script up to it: 2,599 lines.
  std::filesystem::remove(dir_ + "/3.s");
  Click(form_->Go);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(originShown(573), "Line 573: 2.s:1");
  EXPECT_EQ(originShown(2599), "Line 2599: generated (empty line before 3.s)");
  EXPECT_EQ(originShown(2600), "");
}

TEST_F(FindKeysTest, TheWaitCursorShowsWhileAHandlerRunsButNotInItsDialog) {
  // The bitmap shape stands for "no override cursor", which keeps that case distinct from an
  // override that shows an arrow.
  const auto cursor = [] {
    const QCursor* shown = QGuiApplication::overrideCursor();
    return shown ? shown->shape() : Qt::BitmapCursor;  // none
  };
  std::vector<Qt::CursorShape> seen;
  // The handler throws after recording the cursor, so the last checks also prove that the override
  // is removed when a handler fails.
  form_->Go->OnClick = [&] {
    seen.push_back(cursor());
    throw Exception("Cannot open file /x");
  };
  Click(form_->Go);
  form_->SaveDialog1->SetRunner([&](QFileDialog&) {
    seen.push_back(cursor());
    return int{QDialog::Rejected};
  });
  Click(form_->Save);
  // The first entry comes from the Go handler, the second from inside the save dialog, where the
  // arrow replaces the wait cursor.
  EXPECT_EQ(seen, (std::vector<Qt::CursorShape>{Qt::WaitCursor, Qt::ArrowCursor}));
  EXPECT_EQ(cursor(), Qt::BitmapCursor);
  ASSERT_EQ(boxes_.size(), 1u);  // the failure still shown, after the cursor is back
}

}  // namespace
}  // namespace cubegen::testing
