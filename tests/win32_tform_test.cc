// TForm on Win32: the window opens as designed, resizing moves no control
// and cannot cut one off, and a form too large for the screen is laid out
// smaller and whole.

#include "app/form1.h"
#include "core/errors.h"
#include "form_resize_cases.h"
#include "win32_window_test.h"

namespace cubegen::testing {
namespace {

TEST_F(Win32WindowTest, OpensAsDesignedWithTheFocusInMemo1) {
  wchar_t caption[32];
  ::GetWindowTextW(form_->Handle(), caption, 32);
  EXPECT_EQ(std::wstring(caption), L"Form1");
  RECT outer;
  ::GetWindowRect(form_->Handle(), &outer);
  EXPECT_TRUE(outer == RectOf(kForm1.outer));
  EXPECT_TRUE(ClientRectOf(form_->Memo1->Handle()) == RectOf(kMemo1.bounds));
  EXPECT_TRUE(ClientRectOf(form_->Go->Handle()) == RectOf(kGo.bounds));
  EXPECT_TRUE(ClientRectOf(form_->Memo2->Handle()) == RectOf(kMemo2.bounds));
  EXPECT_TRUE(ClientRectOf(form_->Save->Handle()) == RectOf(kSave.bounds));
  EXPECT_EQ(form_->Memo1->Text(), "Memo1\r\n");
  EXPECT_EQ(form_->Memo2->Text(), "Memo2\r\n");
  wchar_t text[8];
  ::GetWindowTextW(form_->Save->Handle(), text, 8);
  EXPECT_EQ(std::wstring(text), L"Save");
  EXPECT_EQ(::GetFocus(), form_->Memo1->Handle());
}

TEST_F(Win32WindowTest, ResizingMovesNoControlAndCannotCutOneOff) {
  const ScreenRect designed = kForm1.outer;
  // Whether the program or the user's drag (which the same limits bound)
  // asks.
  for (const ResizeCase& c : Form1ResizeCases()) {
    ::SetWindowPos(form_->Handle(), nullptr, 0, 0, c.askedWidth, c.askedHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT outer;
    ::GetWindowRect(form_->Handle(), &outer);
    EXPECT_TRUE(outer == RectOf({designed.x, designed.y, c.width, c.height}))
        << c.askedWidth << "x" << c.askedHeight << " gave " << outer.right - outer.left << "x"
        << outer.bottom - outer.top;
    EXPECT_TRUE(ClientRectOf(form_->Memo1->Handle()) == RectOf(kMemo1.bounds));
    EXPECT_TRUE(ClientRectOf(form_->Go->Handle()) == RectOf(kGo.bounds));
    EXPECT_TRUE(ClientRectOf(form_->Memo2->Handle()) == RectOf(kMemo2.bounds));
    EXPECT_TRUE(ClientRectOf(form_->Save->Handle()) == RectOf(kSave.bounds));
  }
  MINMAXINFO limits{};
  ::SendMessageW(form_->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, designed.width);
  EXPECT_EQ(limits.ptMinTrackSize.y, designed.height);
}

// A form designed three times the window's size, which no test screen
// holds: laid out smaller, whole on the work area, every control inside the
// client area, the buttons' font and the memo's text smaller too.
TEST_F(Win32WindowTest, AFormTooLargeForTheScreenIsLaidOutSmallerAndWhole) {
  constexpr int k = 3;
  const auto large = [](const ScreenRect& r) {
    return ScreenRect{r.x * k, r.y * k, r.width * k, r.height * k};
  };
  TForm form(application_, {"TLarge", "Large", large(kForm1.outer)});
  auto* memo = new TMemo(&form, {"Memo1", large(kMemo1.bounds), "Script", "Memo1", true, true});
  auto* save = new TButton(&form, {"Save", large(kSave.bounds), "Save"});
  form.Show();

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(
      ::GetMonitorInfoW(::MonitorFromWindow(form.Handle(), MONITOR_DEFAULTTONEAREST), &monitor));
  RECT outer;
  ::GetWindowRect(form.Handle(), &outer);
  RECT inside;
  EXPECT_TRUE(::IntersectRect(&inside, &outer, &monitor.rcWork) && inside == outer);
  // The side that decides fills the work area.
  EXPECT_TRUE(outer.bottom - outer.top == monitor.rcWork.bottom - monitor.rcWork.top ||
              outer.right - outer.left == monitor.rcWork.right - monitor.rcWork.left);
  RECT client;
  ::GetClientRect(form.Handle(), &client);
  for (HWND control : {memo->Handle(), save->Handle()}) {
    RECT at;
    ::GetWindowRect(control, &at);
    ::MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&at), 2);
    EXPECT_TRUE(::IntersectRect(&inside, &at, &client) && inside == at);
  }
  // In proportion: the Save button as high as the client area's share.
  RECT button;
  ::GetWindowRect(save->Handle(), &button);
  const int frameHeight = (outer.bottom - outer.top) - client.bottom;
  const double scale = static_cast<double>(client.bottom) / (kForm1.outer.height * k - frameHeight);
  EXPECT_LT(scale, 1);
  EXPECT_NEAR(button.bottom - button.top, kSave.bounds.height * k * scale, 2);
  LOGFONTW scaledFont{};
  LOGFONTW designedFont{};
  ::GetObjectW(form.Font(), sizeof scaledFont, &scaledFont);
  ::GetObjectW(form_->Font(), sizeof designedFont, &designedFont);
  EXPECT_LT(std::abs(scaledFont.lfHeight), std::abs(designedFont.lfHeight));
  EXPECT_LT(Send(memo, SCI_GETZOOM), 0);
}

TEST_F(Win32WindowTest, ACommandsKeyAnswersOnlyWhereItsRowSays) {
  int saves = 0;
  form_->Save->OnClick = [&] { ++saves; };
  // A button's, from anywhere, while the button is enabled.
  ::EnableWindow(form_->Save->Handle(), FALSE);
  PressInLoop(form_->Memo1->Handle(), 'S', /*ctrl=*/true);
  EXPECT_EQ(saves, 0);
  ::EnableWindow(form_->Save->Handle(), TRUE);
  PressInLoop(form_->Memo1->Handle(), 'S', /*ctrl=*/true);
  PressInLoop(form_->Go->Handle(), 'S', /*ctrl=*/true);
  EXPECT_EQ(saves, 2);
  // A key of no row goes on to the control.
  PressInLoop(form_->Memo1->Handle(), 'A', /*ctrl=*/true);
  EXPECT_EQ(Send(form_->Memo1, SCI_GETSELECTIONEND), Send(form_->Memo1, SCI_GETLENGTH));
  // A row naming a button the form does not have is refused.
  TForm form(application_, {"TOther", "Other", {0, 0, 200, 100}});
  const ButtonDescription missing{"Missing", {0, 0, 75, 25}, "Missing"};
  const CommandDescription rows[] = {{"Press", CtrlKey('P'), missing}};
  try {
    form.AddCommands(rows);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "The command Press has no button Missing");
  }
}

}  // namespace
}  // namespace cubegen::testing
