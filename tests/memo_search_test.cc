// Finding text and going to a line in a memo, through the real editor of
// whichever toolkit this build is for: the same cases hold in both windows.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/tform1.h"
#include "test_util.h"
// After the toolkit's headers: Qt's editor names the messages in an enum
// that these macros would break.
#include <Scintilla.h>

namespace cubegen {

// Results in failure messages by name; beside FindResult, where the test
// framework looks for it.
void PrintTo(const FindResult& result, std::ostream* out) {
  *out << (result == FindResult::kFound     ? "found"
           : result == FindResult::kWrapped ? "wrapped"
                                            : "not found");
}

namespace testing {
namespace {

using namespace std::string_literals;

// Each test gets its own form, shown before the test body runs, because the questions about
// visible lines and pixel positions need an editor window with a real size. The tests act through
// the memo's methods and read the outcome back with Scintilla messages.
class MemoSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(_WIN32)
    form_.Show();
#else
    form_.show();
#endif
  }

  // Both toolkits take the same Scintilla messages and differ only in how one is delivered, so the
  // tests need no toolkit branches of their own.
  std::intptr_t Send(unsigned int message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
#if defined(_WIN32)
    return ::SendMessageW(memo_->Handle(), message, wParam, lParam);
#else
    return memo_->send(message, wParam, lParam);
#endif
  }

  // The width of the editor's window inside its border.
  int ClientWidth() {
#if defined(_WIN32)
    RECT client;
    ::GetClientRect(memo_->Handle(), &client);
    return client.right;
#else
    return memo_->viewport()->width();
#endif
  }

  struct Selection {
    std::intptr_t start, end;
    bool operator==(const Selection&) const = default;
  };
  // These are byte offsets, the end just past the last selected byte. Scintilla reports the lower
  // one as the start whichever end the caret is on, so searches up and down compare alike.
  Selection Selected() { return {Send(SCI_GETSELECTIONSTART), Send(SCI_GETSELECTIONEND)}; }

  // Members are built in this order and destroyed in reverse: the form takes the application, and
  // the memo pointer is read out of the finished form.
  TApplication application_{"/opt/tools/gen"};
  TForm1 form_{application_, "/nonexistent"};
  TMemo* memo_ = form_.Memo1;
};

TEST_F(MemoSearchTest, FindsSelectsAndWrapsOverTheMemosBytes) {
  const FindRequest down{"c14", false, false, true};
  const FindRequest up{"c14", false, false, false};
  const auto with = [](FindRequest request, auto change) {
    change(request);
    return request;
  };
  const FindRequest matchCase = with(down, [](FindRequest& r) { r.matchCase = true; });
  const FindRequest wholeWord = with(down, [](FindRequest& r) { r.wholeWord = true; });
  struct Case {
    const char* what;
    std::string text;
    std::intptr_t selStart, selEnd;  // before the search
    FindRequest request;
    FindResult result;
    std::intptr_t start, end;  // the selection after it
  };
  // A search down goes on from the end of the selection, one up from its start. With 2..5 selected
  // in "a c14 c14", down finds 6..9; up finds nothing before 2, wraps and also lands on 6..9.
  // Offsets count bytes, so the two-byte letter after "caf" is 3..5. Literals are split after a
  // hex escape because a following c would be read as one more hex digit, and the s suffix keeps
  // the NULs.
  const Case cases[] = {
      {"down from the caret", "a c14 c14", 0, 0, down, FindResult::kFound, 2, 5},
      {"down past the selected match", "a c14 c14", 2, 5, down, FindResult::kFound, 6, 9},
      {"down past the last wraps", "c14 c14 z", 4, 7, down, FindResult::kWrapped, 0, 3},
      {"up from the caret", "c14 c14 z", 9, 9, up, FindResult::kFound, 4, 7},
      {"up past the selected match", "c14 c14 z", 4, 7, up, FindResult::kFound, 0, 3},
      {"up past the first wraps", "a c14 c14", 2, 5, up, FindResult::kWrapped, 6, 9},
      {"the only match, selected, is found again", "x c14 y", 2, 5, down, FindResult::kWrapped, 2,
       5},
      {"a match at the very end", "abc\r\nc14", 0, 0, down, FindResult::kFound, 5, 8},
      {"a match at the very end, up", "abc\r\nc14", 8, 8, up, FindResult::kFound, 5, 8},
      {"any case by default", "C14 c14", 0, 0, down, FindResult::kFound, 0, 3},
      {"match case", "C14 c14", 0, 0, matchCase, FindResult::kFound, 4, 7},
      {"match case, none", "C14", 1, 1, matchCase, FindResult::kNotFound, 1, 1},
      {"whole word skips longer names", "c14_front c140 c14.x", 0, 0, wholeWord, FindResult::kFound,
       15, 18},
      {"part of a word by default", "c14_front", 0, 0, down, FindResult::kFound, 0, 3},
      {"between bytes that are not UTF-8",
       "\xFF\x80"
       "c14\xFE\xC3",
       0, 0, down, FindResult::kFound, 2, 5},
      {"a stray lead byte before it, any case",
       "\xC3"
       "C14",
       0, 0, down, FindResult::kFound, 1, 4},
      {"between NULs", "\0c14\0"s, 0, 0, down, FindResult::kFound, 1, 4},
      {"whole word between bytes that are not UTF-8",
       "\xFF"
       "c14\x80",
       0, 0, wholeWord, FindResult::kFound, 1, 4},
      {"UTF-8 as typed",
       "caf\xC3\xA9 cafe",
       0,
       0,
       {"\xC3\xA9", false, false, true},
       FindResult::kFound,
       3,
       5},
      {"UTF-8 around letters in any case",
       "\xC3\xA9T\xC3\xA9",
       0,
       0,
       {"\xC3\xA9t\xC3\xA9", false, false, true},
       FindResult::kFound,
       0,
       5},
      {"not found keeps the selection", "abc def", 1, 2, down, FindResult::kNotFound, 1, 2},
      {"an empty memo", "", 0, 0, down, FindResult::kNotFound, 0, 0},
      {"nothing to find", "c14", 1, 1, {"", false, false, true}, FindResult::kNotFound, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    memo_->SetText(c.text);
    // The offsets refer to the new text, so this has to follow SetText.
    Send(SCI_SETSEL, static_cast<std::uintptr_t>(c.selStart), c.selEnd);
    EXPECT_EQ(memo_->Find(c.request), c.result);
    EXPECT_EQ(Selected(), (Selection{c.start, c.end}));
    // A search may move the selection but not change the text; NULs and bytes that are not UTF-8
    // must come back too.
    EXPECT_EQ(memo_->Text(), c.text);
  }
}

TEST_F(MemoSearchTest, TheFoundTextIsScrolledIntoView) {
  std::string text;
  for (int i = 1; i <= 5000; ++i) text += "line " + std::to_string(i) + "\r\n";
  text += std::string(300, ' ') + "far_right\r\n";
  memo_->SetText(text);
  Send(SCI_GOTOPOS, 0);
  ASSERT_EQ(memo_->Find({"far_right", true, true, true}), FindResult::kFound);
  const std::intptr_t first = Send(SCI_GETFIRSTVISIBLELINE);
  EXPECT_LE(first, 5000);
  EXPECT_GT(first + Send(SCI_LINESONSCREEN), 5000);
  // Its whole width, left to right, lies in the text area.
  const std::intptr_t start = Send(SCI_GETSELECTIONSTART), end = Send(SCI_GETSELECTIONEND);
  // x is measured from the window's left edge with the margins included, so the start must not
  // fall below the width of margin 0.
  EXPECT_GE(Send(SCI_POINTXFROMPOSITION, 0, start), Send(SCI_GETMARGINWIDTHN, 0));
  EXPECT_LE(Send(SCI_POINTXFROMPOSITION, 0, end), ClientWidth());

  // A match inside the text shows with three lines of the text above and
  // below it, whichever edge of the view the search came from.
  const struct {
    const char* text;
    bool down;
    std::intptr_t line;  // from 0
  } matches[] = {{"2500", true, 2499}, {"100", false, 99}, {"4000", true, 3999}};
  for (const auto& match : matches) {
    SCOPED_TRACE(match.text);
    Send(SCI_GOTOPOS, match.down ? 0 : Send(SCI_GETLENGTH));
    ASSERT_EQ(memo_->Find({match.text, true, true, match.down}), FindResult::kFound);
    ASSERT_EQ(Send(SCI_LINEFROMPOSITION, Send(SCI_GETSELECTIONSTART)), match.line);
    const std::intptr_t top = Send(SCI_GETFIRSTVISIBLELINE);
    EXPECT_LE(top, match.line - 3);
    EXPECT_GE(top + Send(SCI_LINESONSCREEN) - 1, match.line + 3);
  }
}

TEST_F(MemoSearchTest, CtrlFProposesASelectionWithinOneLineOfText) {
  // The second line begins at offset 17, after 15 bytes of text and the two of the break; the byte
  // that is not UTF-8 is at 24.
  const std::string text = "first c14_front\r\nsecond \xFF x\r\n";
  memo_->SetText(text);
  const struct {
    std::intptr_t start, end;
    std::string proposed;
  } cases[] = {
      {6, 15, "c14_front"}, {3, 3, ""},  // nothing selected
      {6, 20, ""},                       // two lines
      {6, 17, ""},                       // the line break
      {24, 27, ""},                      // a byte that is not UTF-8
      {17, 23, "second"},
  };
  for (const auto& c : cases) {
    Send(SCI_SETSEL, static_cast<std::uintptr_t>(c.start), c.end);
    EXPECT_EQ(memo_->TextToFind(), c.proposed) << c.start << ".." << c.end;
  }
}

TEST_F(MemoSearchTest, GoToLinePutsTheCaretAtTheStartOfTheLineInView) {
  std::string text;
  // The two leading spaces set the start of the line apart from its first word, so a caret put on
  // the word would fail the check below.
  for (int i = 1; i <= 5175; ++i) text += "  line " + std::to_string(i) + "\r\n";
  memo_->SetText(text);
  ASSERT_EQ(memo_->LineCount(), 5176);  // the empty line after the last break
  for (const std::intptr_t line : {3000, 1, 5176, 12}) {
    SCOPED_TRACE(line);
    memo_->GoToLine(line);
    const std::intptr_t caret = Send(SCI_GETCURRENTPOS);
    // GoToLine counts lines from 1, Scintilla from 0.
    EXPECT_EQ(caret, Send(SCI_POSITIONFROMLINE, static_cast<std::uintptr_t>(line - 1)));
    EXPECT_TRUE(Send(SCI_GETSELECTIONEMPTY));
    const std::intptr_t first = Send(SCI_GETFIRSTVISIBLELINE);
    EXPECT_LE(first, line - 1);
    EXPECT_GT(first + Send(SCI_LINESONSCREEN), line - 1);
  }
}

TEST(FindNoticeTest, AClosedDialogBeepsAtAWrapAndKeepsItsTextForWhenItOpens) {
  const FindRequest down{"x", false, false, true};
  const std::string wrapped = "Passed the end of the text; went on from the start.";
  // Not found beeps either way, a wrap only when no dialog is there to show its text. A text is
  // kept for the next opening only when the dialog is closed and there is a text to keep.
  const struct {
    FindResult result;
    bool shown;
    std::string text;
    bool beep, kept;
  } cases[] = {
      {FindResult::kFound, true, "", false, false},
      {FindResult::kFound, false, "", false, false},
      {FindResult::kWrapped, true, wrapped, false, false},
      {FindResult::kWrapped, false, wrapped, true, true},
      {FindResult::kNotFound, true, FindResultText(FindResult::kNotFound, down), true, false},
      {FindResult::kNotFound, false, FindResultText(FindResult::kNotFound, down), true, true},
  };
  for (const auto& c : cases) {
    const FindNotice notice = NoticeOf(c.result, down, c.shown);
    EXPECT_EQ(notice.text, c.text);
    EXPECT_EQ(notice.beep, c.beep);
    EXPECT_EQ(notice.keepForNextOpen, c.kept);
  }
}

TEST(LineNumberTest, OnlyAWholeNumberInRangeIsTaken) {
  // Spaces around the number and zeros before it are dropped, but a sign, a space inside, a letter
  // or a point gives no line. Of 5175 lines, 5175 is the last one taken and 5176 is refused; the
  // long row of nines fits no 64-bit integer and is refused too, not wrapped.
  const struct {
    const char* typed;
    std::optional<std::intptr_t> line;
  } cases[] = {
      {"1", 1},     {"5175", 5175},
      {" 42 ", 42}, {"0042", 42},
      {"0", {}},    {"5176", {}},
      {"-3", {}},   {"+3", {}},
      {"3a", {}},   {"", {}},
      {"  ", {}},   {"4 2", {}},
      {"3.0", {}},  {"99999999999999999999999", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLineNumber(c.typed, 5175), c.line) << c.typed;
  EXPECT_EQ(LineNumberRefused(5175), "Type a line number from 1 to 5175.");
}

}  // namespace
}  // namespace testing
}  // namespace cubegen
