/*
 * Connects the shared memo commands to Win32 through the system's Find dialog and a Go to Line
 * dialog. RunMemoCommand hands the shared code the form's TFindDialog and a callback that asks for
 * a line. The Find dialog is modeless: its requests reach the form's window as a registered
 * message, which OwnerProc turns into FindNext calls, and its keys work only if the message loop
 * offers messages to TakeDialogMessage. Go to Line is modal, so its state can live on the stack of
 * AskLineNumber until the answer is returned.
 */
#include "widgets/win32/tfinddialog.h"

#include <Scintilla.h>
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <cwchar>
#include <optional>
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
  // Room for the six characters compared, one more and the terminator: a longer class name is cut
  // to seven characters and so cannot match by its beginning.
  wchar_t name[8] = {};
  ::GetClassNameW(window, name, 8);
  return std::wcscmp(name, L"#32770") == 0;
}

}  // namespace

// The window property is how a later call finds the same object. The constructor sets it, and
// InsertComponent then gives the object to the form, which deletes it.
TFindDialog& TFindDialog::Of(TForm* form) {
  if (auto* found = static_cast<TFindDialog*>(::GetPropW(form->Handle(), kFindDialogProperty))) {
    return *found;
  }
  auto* made = new TFindDialog(form);
  form->InsertComponent(made);
  return *made;
}

TFindDialog::TFindDialog(TForm* form) {
  ::SetPropW(form->Handle(), kFindDialogProperty, this);
  // The dialog reports to its owner, the form's window.
  ::SetWindowSubclass(form->Handle(), &TFindDialog::OwnerProc, 0,
                      reinterpret_cast<DWORD_PTR>(this));
  // The system keeps using this structure and the text buffer while the dialog is open, so both
  // are members and not locals of ShowDialog.
  find_.lStructSize = sizeof find_;
  find_.hwndOwner = form->Handle();
  find_.lpstrFindWhat = text_;
  find_.wFindWhatLen = static_cast<WORD>(std::size(text_));
  find_.Flags = FR_DOWN;
}

void TFindDialog::ShowDialog(const std::string& proposed) {
  if (!proposed.empty()) {
    const std::wstring wide = Wide(proposed);
    // The terminator needs a place too: 511 UTF-16 units fit in the 512, while a proposal of 512
    // is passed over and the earlier text stays.
    if (wide.size() < std::size(text_)) {
      std::wcscpy(text_, wide.c_str());
      if (dialog_) ::SetDlgItemTextW(dialog_, edt1, text_);
    }
  }
  if (dialog_) {
    ::SetActiveWindow(dialog_);
  } else {
    // A null result leaves dialog_ null, so the next call tries again. The status line is added
    // only here, once for each window, since adding it makes the dialog taller.
    dialog_ = ::FindTextW(&find_);
    if (!dialog_) return;
    AddStatusLine();
  }
  ::SendDlgItemMessageW(dialog_, edt1, EM_SETSEL, 0, -1);
  ::SetFocus(::GetDlgItem(dialog_, edt1));
}

void TFindDialog::ShowStatus(const std::string& text) {
  if (statusLine_) ::SetWindowTextW(statusLine_, Wide(text).c_str());
}

void TFindDialog::Beep() { ::MessageBeep(MB_OK); }

// Needs an open dialog and a memo that really is a TMemo, as the cast is unchecked. MoveOff works
// in screen pixels within the work area of the dialog's monitor.
void TFindDialog::MoveOffSelection(ScintillaMemo& memo) {
  HWND editor = static_cast<TMemo&>(memo).Handle();
  const EditorMessages send{
      reinterpret_cast<EditorMessages::Function>(
          ::SendMessageW(editor, SCI_GETDIRECTFUNCTION, 0, 0)),
      static_cast<std::intptr_t>(::SendMessageW(editor, SCI_GETDIRECTPOINTER, 0, 0))};
  const ScreenRect inEditor = SelectionBounds(send);
  // Only the corner is converted from the editor's client area to the screen; width and height are
  // the same in both.
  POINT corner{inEditor.x, inEditor.y};
  ::ClientToScreen(editor, &corner);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!::GetMonitorInfoW(::MonitorFromWindow(dialog_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  RECT frame;
  ::GetWindowRect(dialog_, &frame);
  const ScreenRect from{frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
  const ScreenRect to =
      MoveOff(from, {corner.x, corner.y, inEditor.width, inEditor.height},
              {work.left, work.top, work.right - work.left, work.bottom - work.top});
  if (to != from) {
    ::SetWindowPos(dialog_, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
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
  // The line starts where the client area used to end. With a font 16 high and 7 wide on average,
  // the dialog grows by 23, which leaves 7 below the line.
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

LRESULT CALLBACK TFindDialog::OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR /*id*/, DWORD_PTR dialogData) {
  auto* self = reinterpret_cast<TFindDialog*>(dialogData);
  // The number of a registered message is known only at run time, so it cannot be a case label.
  if (message == FindMessage()) {
    const auto* find = reinterpret_cast<const FINDREPLACEW*>(lParam);
    // The dialog is closing and takes its status line with it, so both handles are dropped. find_
    // and text_ stay, and the next opening starts from them.
    if (find->Flags & FR_DIALOGTERM) {
      self->dialog_ = nullptr;
      self->statusLine_ = nullptr;
    } else if (find->Flags & FR_FINDNEXT) {
      self->FindNext({Narrow(find->lpstrFindWhat), (find->Flags & FR_MATCHCASE) != 0,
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
  LineQuestion question;
  std::intptr_t chosen = 0;
};

// A dialog template, item by item, in the layout DialogBoxIndirect reads:
// WORDs, each item on a DWORD boundary, sizes in dialog units.
class DialogTemplate {
 public:
  // Writes the header in the fixed order of DLGTEMPLATE. The item count lands at index 4, after
  // two DWORDs, where Add raises it. DS_SHELLFONT includes DS_SETFONT, which is why a point size
  // and a face name must follow the title.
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
    // An item with empty text takes 13 words, so the item after it would start on an odd word
    // without this padding.
    Align();
    Long(WS_CHILD | WS_VISIBLE | style);
    Long(0);
    Word(static_cast<WORD>(x)), Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(width)), Word(static_cast<WORD>(height));
    Word(id);
    // 0xFFFF says that a class atom follows instead of a class name.
    Word(0xFFFF), Word(kind);
    Text(text);
    Word(0);  // no creation data
    ++words_[4];
  }

  // The pointer holds only until the next Add, which may move the vector's storage.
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

// Messages that come before WM_INITDIALOG find a null state, so only the branches that run after
// it may use the state.
INT_PTR CALLBACK GoToLineProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<GoToLine*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      state = reinterpret_cast<GoToLine*>(lParam);
      ::SetDlgItemTextW(dialog, kNumberField, std::to_wstring(state->question.caretLine).c_str());
      ::SendDlgItemMessageW(dialog, kNumberField, EM_SETSEL, 0, -1);
      return TRUE;  // the focus to the number
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        wchar_t typed[64] = {};
        ::GetDlgItemTextW(dialog, kNumberField, typed, static_cast<int>(std::size(typed)));
        const std::intptr_t lineCount = state->question.lineCount;
        // A refused entry leaves the dialog open, with the range in the status line and the text
        // selected for retyping.
        if (const auto line = ParseLineNumber(Narrow(typed), lineCount)) {
          state->chosen = *line;
          ::EndDialog(dialog, IDOK);
        } else {
          ::SetDlgItemTextW(dialog, kStatusLine, Wide(LineNumberRefused(lineCount)).c_str());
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

// Asks for a line number in a modal dialog owned by `owner`.
std::optional<std::intptr_t> AskLineNumber(HWND owner, const LineQuestion& question) {
  GoToLine state{question};
  // Where the caret's line came from, when the memo knows, on a line above
  // the rest.
  const std::string& note = question.caretNote;
  const short top = note.empty() ? 0 : 11;
  // A note moves everything below it down by 11 units and makes the dialog 85 high instead of 74,
  // so 8 units stay free under the buttons either way.
  DialogTemplate form(L"Go to Line", 180, static_cast<short>(74 + top));
  if (!note.empty()) form.Add(0x82, kOriginLine, SS_LEFT | SS_NOPREFIX, 7, 7, 166, 9, Wide(note));
  form.Add(0x82, 0xFFFF, SS_LEFT, 7, 7 + top, 166, 9, Wide(GoToLinePrompt(question.lineCount)));
  form.Add(0x81, kNumberField, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 18 + top, 166, 12, L"");
  form.Add(0x82, kStatusLine, SS_LEFT, 7, 34 + top, 166, 9, L"");
  form.Add(0x80, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 68, 52 + top, 50, 14, L"OK");
  form.Add(0x80, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 123, 52 + top, 50, 14, L"Cancel");
  // Cancel and a dialog that could not be made both end here without a line; chosen is set only
  // before IDOK.
  if (::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), form.Get(), owner, &GoToLineProc,
                                reinterpret_cast<LPARAM>(&state)) != IDOK) {
    return std::nullopt;
  }
  return state.chosen;
}

}  // namespace

void RunMemoCommand(MemoCommand command, TMemo* memo, TForm* form) {
  RunMemoCommand(command, *memo, TFindDialog::Of(form), [form](const LineQuestion& question) {
    return AskLineNumber(form->Handle(), question);
  });
}

// Run calls this before TForm::TakeShortcut, so keys typed in the Find dialog go to it first. A
// message without a window has no root and is left to the loop.
bool TakeDialogMessage(MSG& message) {
  // A modal dialog runs a loop of its own: a dialog whose messages come
  // here is a modeless one.
  HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
  return root && IsDialogWindow(root) && ::IsDialogMessageW(root, &message);
}

}  // namespace cubegen
