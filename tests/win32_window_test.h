#pragma once
// What the tests of the window on Win32 share: a template folder, the window
// reading from it with its error box replaced by a recorder, shown, and keys
// sent to the controls as the message loop would hand them over.

#include <windows.h>

#include <Scintilla.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tform1.h"
#include "test_util.h"
#include "widgets/fit_on_screen.h"
#include "widgets/win32/tfinddialog.h"

namespace cubegen::testing {

struct Box {
  std::string caption, text, reason;
};

class Win32WindowTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    WriteTemplates(dir_, "one\r\n", "two\n", "three", "four\r");
    application_.SetErrorDisplay(
        [this](const std::string& caption, const std::string& text, const std::string& reason) {
          boxes_.push_back({caption, text, reason});
        });
    form_ = std::make_unique<TForm1>(application_, dir_);
    form_->Show();
  }
  void TearDown() override {
    form_.reset();
    TempDirTest::TearDown();
  }

  // A key pressed and let go on `control`, with the character it types.
  static void Key(HWND control, WPARAM key, wchar_t typed = 0) {
    ::SendMessageW(control, WM_KEYDOWN, key, 1);
    if (typed) ::SendMessageW(control, WM_CHAR, typed, 1);
    ::SendMessageW(control, WM_KEYUP, key, 1 | (3u << 30));
  }

  static void Click(TButton* button) { ::SendMessageW(button->Handle(), BM_CLICK, 0, 0); }

  static std::intptr_t Send(TMemo* memo, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendMessageW(memo->Handle(), message, wParam, lParam);
  }

  // Where `control` lies in the form's client area.
  RECT ClientRectOf(HWND control) const {
    RECT r;
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, form_->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  TApplication application_{"C:\\tools\\GEN.EXE"};
  std::vector<Box> boxes_;
  std::unique_ptr<TForm1> form_;
};

/// `key` pressed in `control`, which gets the focus, with Ctrl and Shift
/// held as given, and handed over as the message loop does: to the form's
/// commands first, else to the control. What that posts is handled too.
inline void PressInLoop(HWND control, WPARAM key, bool ctrl, bool shift = false) {
  BYTE keys[256];
  ::GetKeyboardState(keys);
  keys[VK_CONTROL] = ctrl ? 0x80 : 0;
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  ::SetKeyboardState(keys);
  ::SetFocus(control);
  MSG message{};
  message.hwnd = control;
  message.message = WM_KEYDOWN;
  message.wParam = key;
  message.lParam = 1;
  if (!TForm::TakeShortcut(message)) ::DispatchMessageW(&message);
  keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
  ::SetKeyboardState(keys);
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (TakeDialogMessage(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline RECT RectOf(const ScreenRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

class Win32MemoTest : public Win32WindowTest {
 protected:
  // A key pressed on `control` with Ctrl held down, as the keyboard state
  // the memo and the editor read it says.
  // The messages already posted (the memo gives the text of an undone Go
  // back by one) are handled, as the message loop would.
  static void CtrlKey(HWND control, WPARAM key) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] |= 0x80;
    ::SetKeyboardState(keys);
    Key(control, key);
    keys[VK_CONTROL] &= ~0x80;
    ::SetKeyboardState(keys);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
};

}  // namespace cubegen::testing
