#include "widgets/win32/tfinddialog.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <cwchar>
#include <vector>

#include "platform/wide_windows.h"
#include "widgets/win32/tmemo.h"

namespace cubegen {

namespace {

constexpr wchar_t kFindDialogProperty[] = L"cubegen.TFindDialog";

UINT FindMessage() {
  static const UINT message = ::RegisterWindowMessageW(FINDMSGSTRINGW);
  return message;
}

bool IsDialogWindow(HWND window) {
  wchar_t name[8] = {};
  ::GetClassNameW(window, name, 8);
  return std::wcscmp(name, L"#32770") == 0;
}

}  // namespace

TFindDialog& TFindDialog::Of(TForm* form) {
  if (auto* found = static_cast<TFindDialog*>(::GetPropW(form->Handle(), kFindDialogProperty))) {
    return *found;
  }
  auto* made = new TFindDialog(form);
  form->InsertComponent(made);
  return *made;
}

TFindDialog::TFindDialog(TForm* form) : form_(form) {
  ::SetPropW(form->Handle(), kFindDialogProperty, this);
  // The dialog reports to its owner, the form's window.
  ::SetWindowSubclass(form->Handle(), &TFindDialog::OwnerProc, 0,
                      reinterpret_cast<DWORD_PTR>(this));
  find_.lStructSize = sizeof find_;
  find_.hwndOwner = form->Handle();
  find_.lpstrFindWhat = text_;
  find_.wFindWhatLen = static_cast<WORD>(std::size(text_));
  find_.Flags = FR_DOWN;
}

void TFindDialog::Open(TMemo* memo) {
  memo_ = memo;
  if (const std::string proposed = memo->TextToFind(); !proposed.empty()) {
    const std::wstring wide = Wide(proposed);
    if (wide.size() < std::size(text_)) {
      std::wcscpy(text_, wide.c_str());
      if (dialog_) ::SetDlgItemTextW(dialog_, edt1, text_);
    }
  }
  // What a search said while the dialog was closed, it says now.
  if (!keepStatus_) status_.clear();
  keepStatus_ = false;
  if (dialog_) {
    ::SetActiveWindow(dialog_);
  } else {
    dialog_ = ::FindTextW(&find_);
    if (!dialog_) return;
    AddStatusLine();
  }
  ::SetWindowTextW(statusLine_, Wide(status_).c_str());
  ::SendDlgItemMessageW(dialog_, edt1, EM_SETSEL, 0, -1);
  ::SetFocus(::GetDlgItem(dialog_, edt1));
}

void TFindDialog::AddStatusLine() {
  // One line of the dialog's font below its controls, the dialog grown to
  // hold it.
  RECT client;
  ::GetClientRect(dialog_, &client);
  auto* font = reinterpret_cast<HFONT>(::SendMessageW(dialog_, WM_GETFONT, 0, 0));
  HDC dc = ::GetDC(dialog_);
  HGDIOBJ old = ::SelectObject(dc, font);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  ::SelectObject(dc, old);
  ::ReleaseDC(dialog_, dc);
  const int height = metrics.tmHeight;
  const int margin = metrics.tmAveCharWidth;
  statusLine_ = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, margin,
                                  client.bottom, client.right - 2 * margin, height, dialog_,
                                  nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(statusLine_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  RECT outer;
  ::GetWindowRect(dialog_, &outer);
  ::SetWindowPos(dialog_, nullptr, 0, 0, outer.right - outer.left,
                 outer.bottom - outer.top + height + margin,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFindDialog::FindAgain(TMemo* memo, bool down) {
  if (const std::optional<FindRequest> again = last_.Again(down)) {
    Find(memo, *again);
  } else {
    Open(memo);
  }
}

void TFindDialog::Find(TMemo* memo, const FindRequest& request) {
  if (!memo) return;
  last_.Remember(request);
  const FindNotice notice = NoticeOf(memo->Find(request), request, dialog_ != nullptr);
  status_ = notice.text;
  keepStatus_ = notice.keepForNextOpen;
  if (statusLine_) ::SetWindowTextW(statusLine_, Wide(status_).c_str());
  if (notice.beep) ::MessageBeep(MB_OK);
}

LRESULT CALLBACK TFindDialog::OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR /*id*/, DWORD_PTR dialogData) {
  auto* self = reinterpret_cast<TFindDialog*>(dialogData);
  if (message == FindMessage()) {
    const auto* find = reinterpret_cast<const FINDREPLACEW*>(lParam);
    if (find->Flags & FR_DIALOGTERM) {
      self->dialog_ = nullptr;
      self->statusLine_ = nullptr;
    } else if (find->Flags & FR_FINDNEXT) {
      self->Find(self->memo_, {Narrow(find->lpstrFindWhat), (find->Flags & FR_MATCHCASE) != 0,
                               (find->Flags & FR_WHOLEWORD) != 0, (find->Flags & FR_DOWN) != 0});
    }
    return 0;
  }
  if (message == WM_NCDESTROY) {
    ::RemovePropW(window, kFindDialogProperty);
    ::RemoveWindowSubclass(window, &TFindDialog::OwnerProc, 0);
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

namespace {

// Go to line: a dialog made from a template in memory, so that the program
// needs no dialog resource. It stays open, saying the range, until a number
// in it is typed.
constexpr WORD kNumberField = 100;
constexpr WORD kStatusLine = 101;
constexpr WORD kOriginLine = 102;

struct GoToLine {
  std::intptr_t lineCount;
  std::intptr_t current;
  std::intptr_t chosen = 0;
};

// A dialog template, item by item, in the layout DialogBoxIndirect reads:
// WORDs, each item on a DWORD boundary, sizes in dialog units.
class DialogTemplate {
 public:
  DialogTemplate(const std::wstring& title, short width, short height) {
    Align();
    const DWORD style =
        DS_MODALFRAME | DS_SHELLFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    Long(style);
    Long(0);  // extended style
    Word(0);  // items, counted below
    Word(0), Word(0), Word(static_cast<WORD>(width)), Word(static_cast<WORD>(height));
    Word(0);  // no menu
    Word(0);  // the dialog class
    Text(title);
    Word(8);
    Text(L"MS Shell Dlg");
  }

  // `kind` is the atom of a system class: 0x80 button, 0x81 edit, 0x82 static.
  void Add(WORD kind, WORD id, DWORD style, short x, short y, short width, short height,
           const std::wstring& text) {
    Align();
    Long(WS_CHILD | WS_VISIBLE | style);
    Long(0);
    Word(static_cast<WORD>(x)), Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(width)), Word(static_cast<WORD>(height));
    Word(id);
    Word(0xFFFF), Word(kind);
    Text(text);
    Word(0);  // no creation data
    ++words_[4];
  }

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(WORD w) { words_.push_back(w); }
  void Long(DWORD d) { Word(LOWORD(d)), Word(HIWORD(d)); }
  void Text(const std::wstring& text) {
    for (wchar_t c : text) Word(static_cast<WORD>(c));
    Word(0);
  }
  void Align() {
    if (words_.size() % 2) Word(0);
  }
  // The first word is DWORD-aligned: vector storage comes from new.
  std::vector<WORD> words_;
};

INT_PTR CALLBACK GoToLineProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<GoToLine*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      state = reinterpret_cast<GoToLine*>(lParam);
      ::SetDlgItemTextW(dialog, kNumberField, std::to_wstring(state->current).c_str());
      ::SendDlgItemMessageW(dialog, kNumberField, EM_SETSEL, 0, -1);
      return TRUE;  // the focus to the number
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        wchar_t typed[64] = {};
        ::GetDlgItemTextW(dialog, kNumberField, typed, static_cast<int>(std::size(typed)));
        if (const auto line = ParseLineNumber(Narrow(typed), state->lineCount)) {
          state->chosen = *line;
          ::EndDialog(dialog, IDOK);
        } else {
          ::SetDlgItemTextW(dialog, kStatusLine, Wide(LineNumberRefused(state->lineCount)).c_str());
          HWND field = ::GetDlgItem(dialog, kNumberField);
          ::SetFocus(field);
          ::SendMessageW(field, EM_SETSEL, 0, -1);
        }
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void AskGoToLine(TMemo* memo, HWND owner) {
  GoToLine state{memo->LineCount(), memo->CaretLine()};
  // Where the caret's line came from, when the memo knows, on a line above
  // the rest.
  const std::string note = CaretLineNote(state.current, memo->LineNote(state.current));
  const short top = note.empty() ? 0 : 11;
  DialogTemplate form(L"Go to Line", 180, static_cast<short>(74 + top));
  if (!note.empty()) form.Add(0x82, kOriginLine, SS_LEFT | SS_NOPREFIX, 7, 7, 166, 9, Wide(note));
  form.Add(0x82, 0xFFFF, SS_LEFT, 7, 7 + top, 166, 9, Wide(GoToLinePrompt(state.lineCount)));
  form.Add(0x81, kNumberField, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 18 + top, 166, 12, L"");
  form.Add(0x82, kStatusLine, SS_LEFT, 7, 34 + top, 166, 9, L"");
  form.Add(0x80, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 68, 52 + top, 50, 14, L"OK");
  form.Add(0x80, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 123, 52 + top, 50, 14, L"Cancel");
  if (::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), form.Get(), owner, &GoToLineProc,
                                reinterpret_cast<LPARAM>(&state)) == IDOK) {
    memo->GoToLine(state.chosen);
  }
}

bool TakeSearchKey(TForm* form, TMemo* memo, WPARAM key, bool control, bool shift) {
  if (control && !shift && key == 'F') {
    TFindDialog::Of(form).Open(memo);
  } else if (!control && key == VK_F3) {
    TFindDialog::Of(form).FindAgain(memo, !shift);
  } else if (control && !shift && key == 'G') {
    AskGoToLine(memo, form->Handle());
  } else {
    return false;
  }
  return true;
}

bool TakeDialogMessage(MSG& message) {
  // A modal dialog runs a loop of its own: a dialog whose messages come
  // here is a modeless one.
  HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
  return root && IsDialogWindow(root) && ::IsDialogMessageW(root, &message);
}

}  // namespace cubegen
