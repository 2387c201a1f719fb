// The memos hold bytes, not just text: whatever bytes a template has come
// back unchanged through the real widget, also after the user edits next to
// them, and what the user types reaches the handlers and the saved file.
// And what a reader of a script gets: a fixed-width font, numbered lines,
// labelled invalid bytes, and undo for typing only.

#include <QClipboard>
#include <QScreen>
#include <filesystem>
#include <random>

#include "generator/window_run.h"
#include "widgets/qt/tapplication.h"
#include "widgets/qt/tbutton.h"
#include "widgets/qt/tform.h"
#include "widgets/qt/tmemo.h"
#include "window_test_util.h"

namespace cubegen::testing {
namespace {

using namespace std::string_literals;

// Random bytes, half of them drawn from those that make line breaks, UTF-8
// sequences and the characters the widget treats specially.
std::string RandomBytes(std::mt19937& random, std::size_t length, bool withNul) {
  static const std::string pool =
      "\r\n\r\n\xC2\xA0\xE2\x80\xA8\xA9\xEF\xB7\x90\x91\xBB\xBF\xF0\x9F\x98\xED\xA0\xB0\xDC\x80";
  std::string bytes(length, '\0');
  for (char& b : bytes) {
    do {
      b = random() % 2 ? pool[random() % pool.size()] : static_cast<char>(random() % 256);
    } while (!withNul && b == '\0');
  }
  return bytes;
}

std::string EveryByteValue() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(MemoTextTest, AnyBytesComeBackThroughTheWidget) {
  TMemo memo;
  std::vector<std::string> inputs = {
      EveryByteValue(),
      "\xEF\xBB\xBF"
      "starts with a byte-order mark",
      "\xC2\xA0 \xE2\x80\xA8 \xE2\x80\xA9 \xEF\xB7\x90 \xEF\xB7\x91 \r \n \r\r\n\n",
      std::string("nul\0inside", 10),
  };
  for (int b = 0; b < 256; ++b) inputs.push_back(std::string("a") + static_cast<char>(b) + "b");
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) inputs.push_back(RandomBytes(random, random() % 64, true));
  for (const std::string& bytes : inputs) {
    memo.SetText(bytes);
    ASSERT_EQ(memo.Text(), bytes) << ::testing::PrintToString(bytes);
  }
}

TEST(MemoTextTest, EditsNextToAnInvalidByteKeepIt) {
  TMemo memo;
  const std::string e = "\xC3\xA9";  // what typing U+00E9 gives
  for (int b = 0x80; b < 0x100; ++b) {
    const std::string invalid(1, static_cast<char>(b));
    SCOPED_TRACE(b);
    // Typed before the byte, then after it.
    memo.SetText("a" + invalid + "z");
    memo.send(SCI_GOTOPOS, 1);
    TypeText(&memo, QString(QChar(0xE9)));
    ASSERT_EQ(memo.Text(), "a" + e + invalid + "z");
    memo.send(SCI_GOTOPOS, 1 + e.size() + 1);
    TypeText(&memo, QString(QChar(0xE9)));
    ASSERT_EQ(memo.Text(), "a" + e + invalid + e + "z");
    // Backspace after the byte takes that byte alone; Delete before it too.
    memo.SetText("a" + invalid + invalid + "z");
    memo.send(SCI_GOTOPOS, 2);
    QTest::keyClick(&memo, Qt::Key_Backspace);
    ASSERT_EQ(memo.Text(), "a" + invalid + "z");
    QTest::keyClick(&memo, Qt::Key_Delete);
    ASSERT_EQ(memo.Text(), "az");
    // No overwrite mode: Insert changes nothing about typing.
    memo.SetText("a" + invalid + "z");
    memo.send(SCI_GOTOPOS, 1);
    QTest::keyClick(&memo, Qt::Key_Insert);
    TypeText(&memo, "y");
    ASSERT_EQ(memo.Text(), "ay" + invalid + "z");
  }
}

TEST(MemoTextTest, LineBreaksStayAsGivenAndEnterAndPastingGiveCrLf) {
  TMemo memo;
  memo.SetText("lone LF\nlone CR\rCR LF\r\nLF CR\n\r");
  memo.send(SCI_DOCUMENTEND);
  QTest::keyClick(&memo, Qt::Key_Return);
  EXPECT_EQ(memo.Text(), "lone LF\nlone CR\rCR LF\r\nLF CR\n\r\r\n");

  QApplication::clipboard()->setText("x\ry\nz\r\n");
  memo.SetText("");
  memo.PasteFromClipboard();
  EXPECT_EQ(memo.Text(), "x\r\ny\r\nz\r\n");
}

TEST(MemoTextTest, HandlersSeeWhatWasTypedAndTheirLinesShowAfterwards) {
  TApplication application("/opt/tools/gen");
  TForm form(application);
  auto* memo = new TMemo(&form);
  auto* button = new TButton(&form, {"Button", {0, 0, 75, 25}, "Button"});
  form.show();
  memo->setFocus();
  QTest::keyClicks(memo, "ab");
  QTest::keyClick(memo, Qt::Key_Return);
  TypeText(memo, QString("c") + QChar(0x00A0));
  QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(memo, "d");

  std::string seen;
  std::string shownDuringHandler;
  button->OnClick = [&] {
    seen = memo->Lines.Text();
    memo->Lines.Add("added");
    memo->Lines.Add("");
    shownDuringHandler = memo->Text();
  };
  button->click();
  EXPECT_EQ(seen, "ab\r\nc\xC2\xA0\r\nd\r\n");
  EXPECT_EQ(shownDuringHandler, "ab\r\nc\xC2\xA0\r\nd");
  EXPECT_EQ(memo->Text(), "ab\r\nc\xC2\xA0\r\nd\r\nadded\r\n\r\n");
}

// A handler that clears the lines writes them into the editor as it goes;
// one that reads them back on the way sees them all, and so does the next.
TEST(MemoTextTest, AHandlerThatRebuildsTheLinesSeesThemAndShowsThem) {
  TApplication application("/opt/tools/gen");
  TForm form(application);
  auto* memo = new TMemo(&form);
  auto* button = new TButton(&form, {"Button", {0, 0, 75, 25}, "Button"});
  memo->SetText("old\r\n");
  const std::string big(5 << 20, 'x');  // passed on in more than one piece
  std::vector<std::string> seen;
  button->OnClick = [&] {
    memo->Lines.Clear();
    memo->Lines.Add(big);
    memo->Lines.Add("a");
    seen.push_back(memo->Lines.Text());
    memo->Lines.Add("b");
  };
  button->click();
  const std::string rebuilt = big + "\r\na\r\nb\r\n";
  EXPECT_EQ(seen, std::vector<std::string>{big + "\r\na\r\n"});
  EXPECT_EQ(memo->Text(), rebuilt);
  button->OnClick = [&] { seen.push_back(memo->Lines.Text()); };
  button->click();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], rebuilt);
  // The editor still reports what the user types.
  memo->send(SCI_DOCUMENTEND);
  TypeText(memo, "c");
  button->click();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2], rebuilt + "c\r\n");
}

TEST(MemoTextTest, AHandlerThatLeavesLinesAloneLeavesTheTextAlone) {
  TApplication application("/opt/tools/gen");
  TForm form(application);
  auto* memo = new TMemo(&form);
  auto* button = new TButton(&form, {"Button", {0, 0, 75, 25}, "Button"});
  // Bytes the reading rule would change: breaks, a NUL, no final break.
  const std::string odd = "a\rb\nc\0d"s;
  memo->SetText(odd);
  memo->send(SCI_DOCUMENTEND);
  TypeText(memo, "e");
  std::string seen;
  button->OnClick = [&] { seen = memo->Lines.Text(); };
  button->click();
  EXPECT_EQ(seen, "a\r\nb\r\nc\r\n");
  EXPECT_EQ(memo->Text(), odd + "e");
  // What the user typed can still be undone.
  EXPECT_TRUE(memo->send(SCI_CANUNDO));
  memo->send(SCI_UNDO);
  EXPECT_EQ(memo->Text(), odd);
}

// Each blink paints the caret's line, which the editor walks whole: on a
// line of megabytes the caret stays lit, and blinks again on a short one.
TEST(MemoTextTest, TheCaretBlinksExceptOnAVeryLongLine) {
  TMemo memo;
  memo.show();
  const sptr_t period = memo.send(SCI_GETCARETPERIOD);
  ASSERT_GT(period, 0);
  memo.SetText(std::string(1 << 20, 'x') + "\r\nshort\r\n");
  EXPECT_EQ(memo.send(SCI_GETCARETPERIOD), 0);
  for (const auto& [line, expected] : {std::pair{1, period}, {0, sptr_t{0}}, {2, period}}) {
    memo.send(SCI_GOTOLINE, line);
    memo.viewport()->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(memo.send(SCI_GETCARETPERIOD), expected) << "line " << line + 1;
  }
}

class MemoViewTest : public WindowTest {};

TEST_F(MemoViewTest, AReaderGetsAFixedFontNumberedLinesLabelledBytesAndUndo) {
  form_->show();
  for (TMemo* memo : {form_->Memo1, form_->Memo2}) {
    const std::string name = memo->objectName().toStdString();
    // Every character the same width, as the editor measures its text.
    EXPECT_EQ(memo->sends(SCI_TEXTWIDTH, 0, "iiiiiiii"), memo->sends(SCI_TEXTWIDTH, 0, "MMMMMMMM"))
        << name;
    // Bytes that are not UTF-8 are shown as their hexadecimal value.
    char label[8] = {};
    memo->send(SCI_GETREPRESENTATION, reinterpret_cast<uptr_t>("\xFE"),
               reinterpret_cast<sptr_t>(label));
    EXPECT_STREQ(label, "xFE") << name;
    // Control characters by their names, DEL too.
    for (const auto& [byte, name] : {std::pair{"\x1B", "ESC"}, std::pair{"\x7F", "DEL"}}) {
      std::fill(std::begin(label), std::end(label), '\0');
      memo->send(SCI_GETREPRESENTATION, reinterpret_cast<uptr_t>(byte),
                 reinterpret_cast<sptr_t>(label));
      EXPECT_STREQ(label, name) << name;
    }
    EXPECT_EQ(memo->send(SCI_GETCODEPAGE), SC_CP_UTF8);
  }

  // Memo1 numbers its lines in a margin as wide as the highest number.
  TMemo* memo = form_->Memo1;
  auto numberWidth = [&](const char* digits) {
    return memo->sends(SCI_TEXTWIDTH, STYLE_LINENUMBER, digits);
  };
  auto marginWidth = [](TMemo* m) {
    long width = 0;
    for (uptr_t margin = 0; margin < 5; ++margin) {
      width += m->send(SCI_GETMARGINWIDTHN, margin);
    }
    return width;
  };
  EXPECT_EQ(memo->send(SCI_GETMARGINTYPEN, 0), SC_MARGIN_NUMBER);
  const long first = marginWidth(memo);
  EXPECT_GE(first, numberWidth("99"));
  std::string script;
  for (int i = 0; i < 123456; ++i) script += "line\r\n";
  Templates(script, "", "", "");
  Click(form_->Go);
  const long wide = marginWidth(memo);
  EXPECT_GE(wide, numberWidth("127780"));  // 123,456 lines + 4,323 + 1 empty
  EXPECT_LT(wide, numberWidth("99999999"));
  EXPECT_GT(wide, first);
  // Memo2 has no margin at all.
  EXPECT_EQ(marginWidth(form_->Memo2), 0);

  // What the user types after Go is undone first, then Go itself.
  memo->send(SCI_DOCUMENTSTART);
  const std::string generated = memo->Text();
  TypeText(memo, "typed");
  EXPECT_EQ(memo->Text(), "typed" + generated);
  memo->send(SCI_UNDO);
  EXPECT_EQ(memo->Text(), generated);
  // Go's step: the memo gives the text back once the editor has undone it,
  // by an event it posts.
  memo->send(SCI_UNDO);
  QCoreApplication::processEvents();
  EXPECT_EQ(memo->Text(), "Memo1\r\n");
  EXPECT_FALSE(memo->send(SCI_CANUNDO));
}

// Ctrl+Z right after Go gives back what Memo1 held before it, whole and in
// one step, also when the run failed; the step before it is not kept.
TEST_F(MemoViewTest, CtrlZRightAfterGoBringsBackTheTextBeforeIt) {
  form_->show();
  TMemo* memo = form_->Memo1;
  const auto ctrlZ = [memo] {
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();  // the event that gives the text back
  };
  memo->send(SCI_DOCUMENTEND);
  TypeText(memo, "typed\nlines");
  const std::string typed = memo->Text();
  Templates("one\r\n", "two", "", "c1\r\n");
  Click(form_->Go);
  const std::string script = memo->Text();
  ASSERT_NE(script, typed);
  EXPECT_TRUE(memo->send(SCI_CANUNDO));
  ctrlZ();
  EXPECT_EQ(memo->Text(), typed);
  EXPECT_FALSE(memo->send(SCI_CANREDO));
  ctrlZ();  // what was typed before Go is no longer undone
  EXPECT_EQ(memo->Text(), typed);
  // The text given back is the user's: the next Go's handler sees it, and
  // a Go that fails at 1.s can be undone too.
  Click(form_->Go);
  ASSERT_EQ(memo->Text(), script);
  std::filesystem::remove(dir_ + "/1.s");
  Click(form_->Go);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(memo->Text(), "");
  ctrlZ();
  EXPECT_EQ(memo->Text(), script);
  // Memo2 took each template as Go read it, which is no typing either.
  EXPECT_EQ(form_->Memo2->Text(), "c1\r\n");
}

TEST_F(MemoViewTest, LinesScrolledSidewaysStayOutOfTheMargin) {
  // A line of labelled bytes above lines longer than it: End on it scrolls
  // the text sideways, and every line is drawn again.
  std::string script = "# ";
  for (int i = 0; i < 10; ++i) script += "\xFF ";
  script += "text after the bytes\r\n";
  for (int i = 0; i < 40; ++i) {
    script += "line " + std::to_string(i) + " of a script, long enough to show when scrolled\r\n";
  }
  Templates(script, "", "", "");
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  Click(form_->Go);
  TMemo* memo = form_->Memo1;
  memo->setFocus();
  memo->send(SCI_DOCUMENTSTART);
  QTest::keyClick(memo, Qt::Key_End);
  ASSERT_GT(memo->send(SCI_GETXOFFSET), 0);
  QTest::qWait(50);

  // What the window shows (not drawn again for the test): the margin's
  // left columns hold nothing but its background, from top to bottom.
  const QImage shown = form_->screen()->grabWindow(form_->winId()).toImage();
  const QPoint origin = memo->viewport()->mapTo(form_.get(), QPoint(0, 0));
  const long back = memo->send(SCI_STYLEGETBACK, STYLE_LINENUMBER);
  const QRgb margin = qRgb(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);
  int wrong = 0;
  for (int y = 0; y < memo->viewport()->height(); ++y) {
    for (int x = 0; x < 4; ++x) wrong += shown.pixel(origin + QPoint(x, y)) != margin;
  }
  EXPECT_EQ(wrong, 0) << "pixels in the margin that are not its background";
}

class LosslessGoSaveTest : public WindowTest {};

TEST_F(LosslessGoSaveTest, GoThenSaveWritesTheGeneratorsBytes) {
  TypeInDialog(Path("out"));
  std::mt19937 random(11);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    if (round == 0) {
      // A byte-order mark, then the characters the widget would turn into
      // breaks or spaces.
      Templates(EveryByteValue(),
                "\xEF\xBB\xBF\xEF\xB7\x90\xEF\xB7\x91\xE2\x80\xA8\xE2\x80\xA9\xC2\xA0",
                EveryByteValue() + "\r\n", "\x80\xFF\r\n");
    } else {
      Templates(RandomBytes(random, random() % 300, true), RandomBytes(random, 40, true),
                RandomBytes(random, random() % 300, true), RandomBytes(random, 30, false));
    }
    TStrings script, staging;
    GenerateScript(script, staging, dir_, LoaderFor(OpenInputFile));
    Click(form_->Go);
    Click(form_->Save);
    ASSERT_EQ(ReadBytes(Path("out")), script.Text());
    ASSERT_EQ(form_->Memo2->Text(), staging.Text());
  }
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace cubegen::testing
