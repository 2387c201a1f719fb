// Copy, cut, paste and drag and drop carry a memo's exact bytes, within a
// memo and between memos; text from other programs is pasted by the typing
// rule (UTF-8, every line break CR LF).

#include <QClipboard>
#include <QMimeData>

#include "widgets/qt/tmemo.h"
#include "window_test_util.h"

namespace cubegen::testing {
namespace {

std::string EveryByteValue() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// Bytes the plain text of the clipboard cannot hold, or would change.
const std::vector<std::string>& Samples() {
  static const std::vector<std::string> samples = {
      "\xFF",
      "\x80",
      "\xC3\x28",
      "a \xFF\xFE\x80 b",
      std::string("nul\0inside\0", 11),
      "lone CR\rlone LF\nCR LF\r\nLF CR\n\r",
      "\x7F\x1B\xC2\x85\xED\xA0\x80\xF4\x90\x80\x80",
      EveryByteValue(),
  };
  return samples;
}

// Selects bytes [from, to) of `memo`.
void Select(TMemo* memo, std::size_t from, std::size_t to) {
  memo->send(SCI_SETSEL, from, static_cast<sptr_t>(to));
}

void Caret(TMemo* memo, std::size_t at) { Select(memo, at, at); }

// The ways the user copies, cuts and pastes, each as the keys or the
// editor command it takes.
struct Way {
  const char* name;
  void (*copy)(TMemo*);
  void (*cut)(TMemo*);
  void (*paste)(TMemo*);
};

const Way kWays[] = {
    {"commands", [](TMemo* m) { m->CopyToClipboard(); }, [](TMemo* m) { m->CutToClipboard(); },
     [](TMemo* m) { m->PasteFromClipboard(); }},
    {"Ctrl keys", [](TMemo* m) { QTest::keyClick(m, Qt::Key_C, Qt::ControlModifier); },
     [](TMemo* m) { QTest::keyClick(m, Qt::Key_X, Qt::ControlModifier); },
     [](TMemo* m) { QTest::keyClick(m, Qt::Key_V, Qt::ControlModifier); }},
    {"Insert keys", [](TMemo* m) { QTest::keyClick(m, Qt::Key_Insert, Qt::ControlModifier); },
     [](TMemo* m) { QTest::keyClick(m, Qt::Key_Delete, Qt::ShiftModifier); },
     [](TMemo* m) { QTest::keyClick(m, Qt::Key_Insert, Qt::ShiftModifier); }},
};

class MemoClipboardTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_->show();
    QApplication::clipboard()->clear();
  }
};

TEST_F(MemoClipboardTest, CopyCutAndPasteCarryTheBytes) {
  TMemo* one = form_->Memo1;
  TMemo* two = form_->Memo2;
  for (const Way& way : kWays) {
    for (const std::string& bytes : Samples()) {
      SCOPED_TRACE(std::string(way.name) + ": " + ::testing::PrintToString(bytes));
      // Copied from between two words, pasted into the other memo and into
      // the same memo over a selection.
      one->SetText("<" + bytes + ">");
      one->setFocus();
      Select(one, 1, 1 + bytes.size());
      way.copy(one);
      two->SetText("[]");
      two->setFocus();
      Caret(two, 1);
      way.paste(two);
      ASSERT_EQ(two->Text(), "[" + bytes + "]");
      one->setFocus();
      Select(one, 0, 1);
      way.paste(one);
      ASSERT_EQ(one->Text(), bytes + bytes + ">");

      // Cut takes the bytes out; pasting twice puts them back twice.
      two->setFocus();
      Select(two, 1, 1 + bytes.size());
      way.cut(two);
      ASSERT_EQ(two->Text(), "[]");
      one->setFocus();
      Caret(one, one->Text().size());
      way.paste(one);
      way.paste(one);
      ASSERT_EQ(one->Text(), bytes + bytes + ">" + bytes + bytes);
    }
  }
}

TEST_F(MemoClipboardTest, LineCopyAndRectanglesCarryTheBytes) {
  TMemo* memo = form_->Memo1;
  memo->setFocus();
  // Ctrl+Shift+T copies the lines the selection touches.
  memo->SetText("ab\xFF\r\n\x80\xC3(\r\n");
  Caret(memo, 6);
  QTest::keyClick(memo, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  Caret(memo, 0);
  memo->PasteFromClipboard();
  EXPECT_EQ(memo->Text(), "\x80\xC3(\r\nab\xFF\r\n\x80\xC3(\r\n");

  // A rectangle of bytes pasted at the start of the first two lines.
  memo->SetText("a\xFF\x80z\r\nb\x81\x82y\r\n");
  memo->send(SCI_SETRECTANGULARSELECTIONANCHOR, 1);
  memo->send(SCI_SETRECTANGULARSELECTIONCARET, 9);
  memo->CopyToClipboard();
  Caret(memo, 0);
  memo->PasteFromClipboard();
  EXPECT_EQ(memo->Text(),
            "\xFF\x80"
            "a\xFF\x80z\r\n\x81\x82"
            "b\x81\x82y\r\n");
  // The same rectangle pasted after the first byte of the last line: the
  // second row goes on a line added for it, padded to that column.
  memo->SetText("wxyz\r\nw");
  Caret(memo, 7);
  memo->PasteFromClipboard();
  EXPECT_EQ(memo->Text(), "wxyz\r\nw\xFF\x80\r\n \x81\x82");
  memo->send(SCI_UNDO);
  EXPECT_EQ(memo->Text(), "wxyz\r\nw");
}

TEST_F(MemoClipboardTest, OtherProgramsGetPlainTextAndTheirTextIsTyped) {
  TMemo* memo = form_->Memo1;
  memo->setFocus();
  memo->SetText("\xC3\xA9\xFF\r\n");
  Select(memo, 0, 5);
  memo->CopyToClipboard();
  const QMimeData* offered = QApplication::clipboard()->mimeData();
  EXPECT_EQ(offered->text(), QString(QChar(0xE9)) + QChar(0xFFFD) + "\r\n");
  EXPECT_EQ(offered->data(TMemo::kBytesFormat), QByteArray("\xC3\xA9\xFF\r\n"));

  // Plain text alone, as another program offers it: UTF-8 with its line
  // breaks made CR LF.
  QApplication::clipboard()->setText(QString("x\ry\nz") + QChar(0xE9) + QChar(0xFFFD) + "\r\n");
  memo->SetText("");
  memo->PasteFromClipboard();
  EXPECT_EQ(memo->Text(), "x\r\ny\r\nz\xC3\xA9\xEF\xBF\xBD\r\n");
}

TEST_F(MemoClipboardTest, BytesAPasteDidNotInsertAreNotTypedLater) {
  TMemo* memo = form_->Memo1;
  memo->setFocus();
  memo->SetText("\n");
  Select(memo, 0, 1);
  memo->CopyToClipboard();
  // The paste is refused, and Enter later types its own CR LF, not the LF
  // the paste brought.
  memo->send(SCI_SETREADONLY, 1);
  memo->PasteFromClipboard();
  memo->send(SCI_SETREADONLY, 0);
  QApplication::processEvents();
  Caret(memo, 1);
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_EQ(memo->Text(), "\n\r\n");
}

// Drops `mime` on `memo` at the start of the byte `at`, as a drag from
// elsewhere would.
void Drop(TMemo* memo, const QMimeData* mime, std::size_t at) {
  const QPoint point(
      static_cast<int>(memo->send(SCI_POINTXFROMPOSITION, 0, static_cast<sptr_t>(at))),
      static_cast<int>(memo->send(SCI_POINTYFROMPOSITION, 0, static_cast<sptr_t>(at))) + 2);
  QWidget* target = memo->viewport();
  QDragEnterEvent enter(point, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(point, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(point, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

TEST_F(MemoClipboardTest, ADropCarriesTheBytes) {
  TMemo* one = form_->Memo1;
  TMemo* two = form_->Memo2;
  for (const std::string& bytes : Samples()) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    one->SetText("<" + bytes + ">");
    Select(one, 1, 1 + bytes.size());
    one->CopyToClipboard();
    // The clipboard's data stands for what a drag carries: both are made
    // by the memo from its selection the same way.
    const QMimeData* dragged = QApplication::clipboard()->mimeData();
    two->SetText("[]");
    Drop(two, dragged, 1);
    ASSERT_EQ(two->Text(), "[" + bytes + "]");
    Drop(one, dragged, 0);
    ASSERT_EQ(one->Text(), bytes + "<" + bytes + ">");
  }
}

}  // namespace
}  // namespace cubegen::testing
