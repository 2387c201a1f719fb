// The dialogs of the memo commands on Win32: Go to line tells where the
// caret's line came from.


#include "platform/wide_windows.h"
#include "win32_window_test.h"

namespace cubegen::testing {
namespace {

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
  BYTE keys[256];
  ::GetKeyboardState(keys);
  keys[VK_CONTROL] |= 0x80;
  ::SetKeyboardState(keys);
  // Pressed in the memo, as the user does (a click on Go took the focus),
  // and handed over as the message loop does: the form's commands first.
  ::SetFocus(memo->Handle());
  MSG key{memo->Handle(), WM_KEYDOWN, 'G', 1};
  if (!TForm::TakeShortcut(key)) ::DispatchMessageW(&key);
  keys[VK_CONTROL] &= ~0x80;
  ::SetKeyboardState(keys);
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
