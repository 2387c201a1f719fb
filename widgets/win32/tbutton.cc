#include "widgets/win32/tbutton.h"

#include <commctrl.h>

namespace cubegen {

TButton::TButton(TForm* form, const ButtonDescription& button)
    : form_(form),
      window_(form->CreateControl(L"BUTTON", BS_PUSHBUTTON, 0, button.bounds, button.caption)),
      name_(button.name) {
  ::SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(form->Font()), FALSE);
  ::SetWindowSubclass(window_, &TButton::ButtonProc, 0, reinterpret_cast<DWORD_PTR>(this));
  form->AddButton(this);
  form->InsertComponent(this);
}

void TButton::Click() { form_->RunHandler(OnClick); }

LRESULT CALLBACK TButton::ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR /*id*/, DWORD_PTR buttonData) {
  auto* button = reinterpret_cast<TButton*>(buttonData);
  const bool plain = ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
  switch (message) {
    case WM_KEYDOWN:
      // Outside a dialog a button takes neither key: Enter presses it (the
      // click is the button's own, so it behaves as Space's), Tab moves on.
      if (wParam == VK_RETURN && plain) {
        if (!(lParam & (1 << 30))) ::SendMessageW(window, BM_CLICK, 0, 0);  // not a repeat
        return 0;
      }
      if (wParam == VK_TAB && plain) {
        button->form_->FocusNext(window, ::GetKeyState(VK_SHIFT) < 0);
        return 0;
      }
      break;
    case WM_CHAR:
      // The characters of those keys, which a button would beep at.
      if (wParam == L'\r' || wParam == L'\t') return 0;
      break;
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(window, &TButton::ButtonProc, 0);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace cubegen
