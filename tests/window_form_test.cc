// The main window as it opens: place, size, caption, controls, first texts,
// what a screen reader is told of them, and the keyboard: tab order, Enter
// and Space on the buttons, Enter in a memo.

#include <QAccessible>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include "form_resize_cases.h"
#include "window_test_util.h"

namespace cubegen::testing {
namespace {

// Holds the window unshown: each test calls ShowActive itself, so a test can first move the form
// to another screen.
class FormTest : public WindowTest {
 protected:
  // Shows the window and makes it the active one, as a user would see it.
  void ShowActive() {
    form_->show();
    // QApplication::focusWidget() is null while no window of the program is active, so the tests
    // that follow the focus need activation, not just a shown window.
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }
};

TEST_F(FormTest, OpensAsDesigned) {
  ShowActive();
  EXPECT_EQ(form_->windowTitle(), "Form1");
  // This is the size with the frame: 696 by 480 covers the title bar and borders, while the
  // controls below are placed within the client area.
  EXPECT_EQ(form_->frameGeometry(), QRect(245, 140, 696, 480));
  struct Control {
    QWidget* widget;
    QRect geometry;
  };
  const Control controls[] = {
      {form_->Memo1, QRect(24, 16, 393, 353)},
      {form_->Go, QRect(48, 376, 75, 25)},
      {form_->Memo2, QRect(440, 24, 185, 89)},
      {form_->Save, QRect(160, 376, 75, 25)},
  };
  for (const Control& c : controls) {
    EXPECT_EQ(c.widget->geometry(), c.geometry) << c.widget->objectName().toStdString();
    EXPECT_EQ(c.widget->parentWidget(), form_.get());
  }
  EXPECT_EQ(form_->Go->text(), "Go");
  EXPECT_EQ(form_->Save->text(), "Save");
  // A memo's first text is its name as one full line, so Text() ends in a line break.
  EXPECT_EQ(form_->Memo1->Text(), "Memo1\r\n");
  EXPECT_EQ(form_->Memo2->Text(), "Memo2\r\n");
  EXPECT_EQ(form_->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(form_->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(form_->Memo2->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(form_->Memo2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  for (TMemo* memo : {form_->Memo1, form_->Memo2}) {
    EXPECT_EQ(memo->send(SCI_GETWRAPMODE), SC_WRAP_NONE);
    EXPECT_FALSE(memo->send(SCI_GETREADONLY));
  }
  EXPECT_TRUE(form_->findChildren<QMenuBar*>().isEmpty());
  EXPECT_TRUE(form_->findChildren<QToolBar*>().isEmpty());
  EXPECT_TRUE(form_->findChildren<QStatusBar*>().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), form_->Memo1);
}

TEST_F(FormTest, OnAScreenTooSmallTheWholeFrameIsOnIt) {
  // The screen comes from the platform the tests run on; without one of that name there is nothing
  // to measure and the test is skipped.
  QScreen* small = ScreenNamed("small");
  if (!small) GTEST_SKIP() << "no small screen on this platform";
  const QRect area = small->availableGeometry();
  // The numbers in the cases below are worked out for exactly this area, so another size ends the
  // test here.
  ASSERT_EQ(area.size(), QSize(640, 400));
  // Designed places relative to the small screen's corner, and where the
  // frame ends up.
  struct Case {
    const char* what;
    QRect designed;
    QRect frame;
  };
  // In the second case the right edge would lie at 300 + 400 = 700, 60 past the screen's 640, so
  // the left edge goes from 300 to 240. The bottom at 200 + 150 = 350 is within 400, so the top
  // stays at 200.
  const Case cases[] = {
      {"fits: holds", {20, 30, 400, 300}, {20, 30, 400, 300}},
      {"past the right edge: moves left only", {300, 200, 400, 150}, {240, 200, 400, 150}},
  };
  for (const Case& c : cases) {
    TForm form(application_);
    form.SetOuterGeometry(c.designed.translated(area.topLeft()));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.frameGeometry(), c.frame.translated(area.topLeft())) << c.what;
    // The form goes on reporting the place it was designed for even when its frame was moved; only
    // frameGeometry() tells where it really is.
    EXPECT_EQ(form.OuterGeometry(), c.designed.translated(area.topLeft())) << c.what;
    // Both sizes fit in 640 by 400, so moving is enough and nothing is scaled.
    EXPECT_EQ(form.LayoutScale(), 1) << c.what;
  }
  // The window itself, designed for a larger screen: laid out smaller, as
  // high as the screen, every control whole on it and its text smaller in
  // proportion.
  const QFont designedFont = form_->Go->font();
  // This has to come before ShowActive, so that the form is fitted to the small screen when it
  // first appears.
  form_->SetOuterGeometry(form_->OuterGeometry().translated(area.topLeft()));
  ShowActive();
  const QRect placed = form_->frameGeometry();
  EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y();
  // Height is the tighter limit for a frame of 696 by 480: 400/480 is about 0.83 and 640/696 about
  // 0.92. The frame therefore fills the screen's height, and the scale is expected between 0.75
  // and 1.
  EXPECT_EQ(placed.height(), area.height());
  const double scale = form_->LayoutScale();
  EXPECT_LT(scale, 1);
  EXPECT_GT(scale, 0.75);
  EXPECT_DOUBLE_EQ(form_->Go->font().pointSizeF(), designedFont.pointSizeF() * scale);
  // Scintilla's zoom is a number of points added to the font size, so smaller text shows as a
  // negative zoom and not as a factor.
  EXPECT_LT(form_->Memo1->send(SCI_GETZOOM), 0);
  // Checks two things for each control: that it lies on the screen, in global coordinates, and
  // that the form's client area does not clip it.
  const auto wholeOnScreen = [&] {
    for (QWidget* control :
         std::initializer_list<QWidget*>{form_->Memo1, form_->Go, form_->Memo2, form_->Save}) {
      const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
      EXPECT_TRUE(area.contains(onScreen)) << control->objectName().toStdString();
      EXPECT_TRUE(form_->rect().contains(control->geometry()))
          << control->objectName().toStdString();
    }
  };
  wholeOnScreen();
  // The edges are scaled and cut to whole pixels, and the size is their difference. At a scale of
  // 0.83 the left edge 48 gives 39 and the right edge 123 gives 102, so the width is 63, where
  // scaling 75 directly would give 62.
  EXPECT_EQ(form_->Go->geometry(),
            QRect(static_cast<int>(48 * scale), static_cast<int>(376 * scale),
                  static_cast<int>(123 * scale) - static_cast<int>(48 * scale),
                  static_cast<int>(401 * scale) - static_cast<int>(376 * scale)));
  // Made smaller there, it keeps its size.
  form_->resize(300, 200);
  // The form's answer to the resize may come through the event loop, so events are handled before
  // the frame is measured.
  QApplication::processEvents();
  EXPECT_EQ(form_->frameGeometry(), placed);
  wholeOnScreen();
}

TEST_F(FormTest, ScreenReadersSeeAWindowOfNamedControls) {
  ShowActive();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
  ASSERT_TRUE(window);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Form1");
  ASSERT_TRUE(window->parent());
  EXPECT_EQ(window->parent()->role(), QAccessible::Application);
  // Each control among the window's children, with its role and name.
  struct Control {
    QWidget* widget;
    QAccessible::Role role;
    QString name;
  };
  // The memos are announced by what they hold, not by their object names; the buttons by their
  // captions.
  const Control controls[] = {
      {form_->Memo1, QAccessible::EditableText, "Script"},
      {form_->Go, QAccessible::Button, "Go"},
      {form_->Memo2, QAccessible::EditableText, "Template being read"},
      {form_->Save, QAccessible::Button, "Save"},
  };
  std::vector<QAccessibleInterface*> children;
  for (int i = 0; i < window->childCount(); ++i) children.push_back(window->child(i));
  for (const Control& c : controls) {
    const std::string what = c.widget->objectName().toStdString();
    // Looks a child up by the widget behind it, so the order of the children does not matter. An
    // interface may be null, hence the test before object().
    const auto child = std::find_if(children.begin(), children.end(), [&](auto* child) {
      return child && child->object() == c.widget;
    });
    ASSERT_NE(child, children.end()) << what << " is not among the window's children";
    EXPECT_EQ((*child)->role(), c.role) << what;
    EXPECT_EQ((*child)->text(QAccessible::Name), c.name) << what;
    EXPECT_EQ((*child)->parent()->object(), form_.get()) << what;
  }
}

TEST_F(FormTest, ScreenReadersReadAMemosTextCaretAndSelection) {
  ShowActive();
  TMemo* memo = form_->Memo1;
  // A character of two bytes, one of two UTF-16 units, and a byte that is
  // not UTF-8: offsets count UTF-16 units, the last as one U+FFFD.
  memo->SetText("ab\xC3\xA9\xF0\x9F\x98\x80\xFF\r\nz");
  // SCI_SETSEL takes the anchor first and the caret second, in bytes. The bytes are a 0, b 1, é 2
  // to 3, the four-byte character 4 to 7, \xFF 8, the line break 9 to 10 and z 11, so the caret
  // stands at 9.
  memo->send(SCI_SETSEL, 2, 9);  // from before the é to after the \xFF
  QAccessibleInterface* text = QAccessible::queryAccessibleInterface(memo);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->role(), QAccessible::EditableText);
  EXPECT_EQ(text->text(QAccessible::Name), "Script");
  EXPECT_TRUE(text->state().editable);
  EXPECT_TRUE(text->state().multiLine);
  QAccessibleTextInterface* reader = text->textInterface();
  ASSERT_TRUE(reader);
  const QString shown = QString::fromUtf8("ab\xC3\xA9\xF0\x9F\x98\x80") + QChar(0xFFFD) + "\r\nz";
  // Twelve bytes become nine UTF-16 units: a, b, é, two for the four-byte character, U+FFFD, two
  // for the line break, and z.
  EXPECT_EQ(reader->characterCount(), shown.size());
  EXPECT_EQ(reader->text(0, reader->characterCount()), shown);
  EXPECT_EQ(text->text(QAccessible::Value), shown);
  // Byte 9 is unit 6: two for ab, one for é, two for the surrogate pair and one for U+FFFD come
  // before it.
  EXPECT_EQ(reader->cursorPosition(), 6);
  ASSERT_EQ(reader->selectionCount(), 1);
  int start = -1, end = -1;
  reader->selection(0, &start, &end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 6);
  EXPECT_EQ(reader->text(start, end), shown.mid(2, 4));
  // A reader moving the caret moves the editor's.
  reader->setCursorPosition(8);
  // The way back: unit 8 is the z, which starts at byte 11.
  EXPECT_EQ(memo->send(SCI_GETCURRENTPOS), 11);
  reader->setSelection(0, 0, 2);
  EXPECT_EQ(memo->send(SCI_GETSELECTIONSTART), 0);
  EXPECT_EQ(memo->send(SCI_GETSELECTIONEND), 2);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form_->Memo2)->text(QAccessible::Value),
            "Memo2\r\n");
}

TEST_F(FormTest, ResizingMovesNoControlAndCannotCutOneOff) {
  ShowActive();
  const QRect designed(kForm1.outer.x, kForm1.outer.y, kForm1.outer.width, kForm1.outer.height);
  std::vector<QRect> before;
  // The casts give the braced list one element type; without them the memo and button pointers
  // differ and the loop does not compile.
  for (QWidget* w : {(QWidget*)form_->Memo1, (QWidget*)form_->Go, (QWidget*)form_->Memo2,
                     (QWidget*)form_->Save}) {
    before.push_back(w->geometry());
  }
  // QWidget::resize() takes the size without the frame while the cases give outer sizes, so the
  // frame's share is taken off each request.
  const QSize frame = form_->frameGeometry().size() - form_->size();
  for (const ResizeCase& c : Form1ResizeCases()) {
    form_->resize(QSize(c.askedWidth, c.askedHeight) - frame);
    QApplication::processEvents();
    // A case holds the size asked for and the size the window must end up with, which may differ;
    // the top left corner stays where it was designed.
    EXPECT_EQ(form_->frameGeometry(), QRect(designed.topLeft(), QSize(c.width, c.height)))
        << c.askedWidth;
    EXPECT_EQ(form_->Memo1->geometry(), before[0]);
    EXPECT_EQ(form_->Go->geometry(), before[1]);
    EXPECT_EQ(form_->Memo2->geometry(), before[2]);
    EXPECT_EQ(form_->Save->geometry(), before[3]);
  }
}

TEST_F(FormTest, TabWalksTheControlsInOrder) {
  ShowActive();
  // Memo1 stands at both ends because the walk is a ring: four Tabs lead from it back to it.
  const std::vector<QWidget*> order = {form_->Memo1, form_->Go, form_->Memo2, form_->Save,
                                       form_->Memo1};
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    ASSERT_EQ(QApplication::focusWidget(), order[i]) << i;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(QApplication::focusWidget(), order.back());
  // Shift+Tab walks back, also out of a memo.
  for (std::size_t i = order.size() - 1; i > 0; --i) {
    ASSERT_EQ(QApplication::focusWidget(), order[i]) << i;
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so that is what is sent.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  }
  EXPECT_EQ(QApplication::focusWidget(), order.front());
  // Tab moved the focus and typed nothing.
  EXPECT_EQ(form_->Memo1->Text(), "Memo1\r\n");
  // An editor would normally insert a tab character, so unchanged texts show that the memos pass
  // the key on.
  EXPECT_EQ(form_->Memo2->Text(), "Memo2\r\n");
}

TEST_F(FormTest, ScrollBarsAreShownAsDesignedWhateverTheText) {
  ShowActive();
  std::string wide;
  // 200 lines of 300 characters overflow both memos in both directions, while the empty text needs
  // no scroll bar at all. Memo1 must show its bars for both texts and Memo2 for neither.
  for (int i = 0; i < 200; ++i) wide += std::string(300, 'w') + "\r\n";
  for (const std::string& text : {std::string(), wide}) {
    form_->Memo1->SetText(text);
    form_->Memo2->SetText(text);
    QApplication::processEvents();
    EXPECT_TRUE(form_->Memo1->horizontalScrollBar()->isVisible()) << text.size();
    EXPECT_TRUE(form_->Memo1->verticalScrollBar()->isVisible()) << text.size();
    EXPECT_FALSE(form_->Memo2->horizontalScrollBar()->isVisible()) << text.size();
    EXPECT_FALSE(form_->Memo2->verticalScrollBar()->isVisible()) << text.size();
  }
}

TEST_F(FormTest, EnterAndSpacePressTheFocusedButton) {
  ShowActive();
  int clicks = 0;
  // Replaces the form's own handler, so a press is counted and no script is built.
  form_->Go->OnClick = [&] { ++clicks; };
  form_->Go->setFocus();
  QTest::keyClick(form_->Go, Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
  // The keypad's Enter is a separate key in Qt and has to press the button as Return does.
  QTest::keyClick(form_->Go, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks, 2);
  QTest::keyClick(form_->Go, Qt::Key_Space);
  EXPECT_EQ(clicks, 3);
  QTest::keyClick(form_->Go, Qt::Key_Escape);
  EXPECT_EQ(clicks, 3);
  // Enter with the focus in a memo presses no button.
  form_->Memo1->setFocus();
  QTest::keyClick(form_->Memo1, Qt::Key_Return);
  EXPECT_EQ(clicks, 3);
}

TEST_F(FormTest, EnterInAMemoInsertsALineBreak) {
  ShowActive();
  // The memo opens with its name as text; selecting everything makes the first typed character
  // replace it.
  form_->Memo1->send(SCI_SELECTALL);
  QTest::keyClicks(form_->Memo1, "ab");
  QTest::keyClick(form_->Memo1, Qt::Key_Return);
  QTest::keyClicks(form_->Memo1, "c");
  // The typed break is stored as \r\n, and none is added after the last line.
  EXPECT_EQ(form_->Memo1->Text(), "ab\r\nc");
}

}  // namespace
}  // namespace cubegen::testing
