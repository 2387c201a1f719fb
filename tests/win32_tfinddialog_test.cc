// The dialogs of the memo commands on Win32: F3 and Shift+F3 after the Find
// dialog closed, the dialog moved off the match it shows, and Go to line
// telling where the caret's line came from.

#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>

#include "platform/wide_windows.h"
#include "win32_window_test.h"

namespace cubegen::testing {
namespace {

struct Selection {
  std::intptr_t start, end;
  bool operator==(const Selection&) const = default;
};

Selection Selected(TMemo* memo) {
  return {::SendMessageW(memo->Handle(), SCI_GETSELECTIONSTART, 0, 0),
          ::SendMessageW(memo->Handle(), SCI_GETSELECTIONEND, 0, 0)};
}

// Where the selection lies on the screen: from its first character's left
// to its last one's right, as high as its line.
RECT SelectionOnScreen(TMemo* memo) {
  HWND editor = memo->Handle();
  const auto start = ::SendMessageW(editor, SCI_GETSELECTIONSTART, 0, 0);
  const auto end = ::SendMessageW(editor, SCI_GETSELECTIONEND, 0, 0);
  POINT left{static_cast<LONG>(::SendMessageW(editor, SCI_POINTXFROMPOSITION, 0, start)),
             static_cast<LONG>(::SendMessageW(editor, SCI_POINTYFROMPOSITION, 0, start))};
  POINT right{static_cast<LONG>(::SendMessageW(editor, SCI_POINTXFROMPOSITION, 0, end)),
              left.y + static_cast<LONG>(::SendMessageW(
                           editor, SCI_TEXTHEIGHT,
                           static_cast<WPARAM>(::SendMessageW(editor, SCI_LINEFROMPOSITION,
                                                              static_cast<WPARAM>(start), 0)),
                           0))};
  ::ClientToScreen(editor, &left);
  ::ClientToScreen(editor, &right);
  return {left.x, left.y, right.x, right.y};
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT both;
  return ::IntersectRect(&both, &a, &b) != 0;
}

TEST_F(Win32MemoTest, F3AndShiftF3SearchAgainAfterTheDialogClosed) {
  TMemo* memo = form_->Memo1;
  memo->SetText("c14 x c14 y c140");
  Send(memo, SCI_SETSEL, 0, 3);
  PressInLoop(memo->Handle(), 'F', /*ctrl=*/true, /*shift=*/false);
  HWND dialog = TFindDialog::Of(form_.get()).Handle();
  ASSERT_TRUE(dialog);
  // The selection proposed; whole words only.
  wchar_t proposed[16] = {};
  ::GetDlgItemTextW(dialog, edt1, proposed, 16);
  EXPECT_EQ(std::wstring(proposed), L"c14");
  ::CheckDlgButton(dialog, chx1, BST_CHECKED);
  ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(Selected(memo), (Selection{6, 9}));
  ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  ASSERT_FALSE(TFindDialog::Of(form_.get()).Handle());
  const struct {
    bool shift;
    Selection selected;
  } steps[] = {
      {false, {0, 3}},  // wrapped, past the whole word c140
      {true, {6, 9}},   // wrapped back
      {true, {0, 3}},
      {false, {6, 9}},
  };
  for (const auto& step : steps) {
    PressInLoop(memo->Handle(), VK_F3, /*ctrl=*/false, step.shift);
    EXPECT_EQ(Selected(memo), step.selected) << (step.shift ? "Shift+F3" : "F3");
  }
  // The key of a memo's command does nothing with a button focused.
  PressInLoop(form_->Go->Handle(), VK_F3, false, false);
  EXPECT_EQ(Selected(memo), (Selection{6, 9}));
  EXPECT_FALSE(TFindDialog::Of(form_.get()).Handle());
}

TEST_F(Win32MemoTest, TheFindDialogMovesOffAMatchItWouldCover) {
  TMemo* memo = form_->Memo1;
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\r\n";
  memo->SetText(text + "the marker\r\n");
  PressInLoop(memo->Handle(), 'F', /*ctrl=*/true, /*shift=*/false);
  HWND dialog = TFindDialog::Of(form_.get()).Handle();
  ASSERT_TRUE(dialog);
  ::SetDlgItemTextW(dialog, edt1, L"marker");
  ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  const auto at = static_cast<std::intptr_t>(text.size()) + 4;
  ASSERT_EQ(Selected(memo), (Selection{at, at + 6}));
  // The dialog put over the match, which the next search finds again where
  // it is.
  const RECT match = SelectionOnScreen(memo);
  ASSERT_LT(match.left, match.right);
  RECT frame;
  ::GetWindowRect(dialog, &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  ::SetWindowPos(dialog, nullptr, (match.left + match.right - width) / 2,
                 (match.top + match.bottom - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::GetWindowRect(dialog, &frame);
  ASSERT_TRUE(Overlap(frame, match));
  ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(TFindDialog::Of(form_.get()).Status(),
            "Passed the end of the text; went on from the start.");
  ASSERT_TRUE(SelectionOnScreen(memo) == match);
  ::GetWindowRect(dialog, &frame);
  EXPECT_FALSE(Overlap(frame, match)) << frame.left << "," << frame.top;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT inside;
  EXPECT_TRUE(::IntersectRect(&inside, &frame, &monitor.rcWork) && inside == frame);
}

// The text of the line that names the origin in the Go to line dialog that
// Ctrl+G opens on `memo` with the caret on line `line`; the dialog is
// cancelled once read.
std::string OriginInGoToLine(TMemo* memo, std::intptr_t line) {
  static std::string shown;
  shown = "no dialog";
  ::SendMessageW(memo->Handle(), SCI_GOTOLINE, static_cast<WPARAM>(line - 1), 0);
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = ::GetActiveWindow();
    wchar_t title[32] = {};
    if (!dialog || !::GetWindowTextW(dialog, title, 32) || std::wstring(title) != L"Go to Line") {
      return;
    }
    wchar_t origin[200] = {};
    ::GetDlgItemTextW(dialog, 102, origin, 200);
    shown = Narrow(origin);
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  // Pressed in the memo, as the user does (a click on Go took the focus).
  PressInLoop(memo->Handle(), 'G', /*ctrl=*/true);
  ::KillTimer(nullptr, timer);
  return shown;
}

// The templates of one line each: 1.s is line 1, the copies of 4.s lines
// 2600 to 2626.
TEST_F(Win32MemoTest, GoToLineTellsWhereTheCaretsLineCameFromUntilTheScriptIsEdited) {
  Click(form_->Go);
  ASSERT_TRUE(boxes_.empty());
  TMemo* memo = form_->Memo1;
  EXPECT_EQ(OriginInGoToLine(memo, 1), "Line 1: 1.s:1");
  EXPECT_EQ(OriginInGoToLine(memo, 2626), "Line 2626: 4.s:1 (cube 27)");
  EXPECT_EQ(OriginInGoToLine(memo, 2627), "Line 2627: generated (handler heading)");
  Key(memo->Handle(), 'X', L'x');
  EXPECT_EQ(OriginInGoToLine(memo, 1), "");

  // A Go that fails at 3.s wrote the script up to it: 2,598 lines.
  ::DeleteFileW(Wide(Path("3.s")).c_str());
  Click(form_->Go);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(OriginInGoToLine(memo, 572), "Line 572: 2.s:1");
  EXPECT_EQ(OriginInGoToLine(memo, 2598), "Line 2598: generated (empty line before 3.s)");
  EXPECT_EQ(OriginInGoToLine(memo, 2599), "");
}

}  // namespace
}  // namespace cubegen::testing
