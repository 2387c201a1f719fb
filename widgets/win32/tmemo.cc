#include "widgets/win32/tmemo.h"

#include <Scintilla.h>
#include <commctrl.h>
#include <ole2.h>
#include <oleacc.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/wide_windows.h"
#include "widgets/win32/memo_scroll_bars.h"
#include "widgets/win32/tapplication.h"

namespace cubegen {

namespace {

// Posted to the editor to run the steps CallSoon was given.
constexpr UINT kCallSoon = WM_APP + 1;

// The commands of the editor's context menu.
constexpr WORD kMenuCut = 12;
constexpr WORD kMenuCopy = 13;
constexpr WORD kMenuPaste = 14;

// The fixed-pitch font the memos write with: the first of these installed.
const wchar_t* FixedFontName() {
  static const wchar_t* const name = [] {
    HDC screen = ::GetDC(nullptr);
    const wchar_t* found = L"Courier New";
    for (const wchar_t* candidate :
         {L"Consolas", L"Courier New", L"Liberation Mono", L"DejaVu Sans Mono", L"Courier"}) {
      LOGFONTW wanted{};
      wanted.lfCharSet = DEFAULT_CHARSET;
      std::wcsncpy(wanted.lfFaceName, candidate, LF_FACESIZE - 1);
      bool installed = false;
      ::EnumFontFamiliesExW(
          screen, &wanted,
          [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) -> int {
            *reinterpret_cast<bool*>(seen) = true;
            return 0;
          },
          reinterpret_cast<LPARAM>(&installed), 0);
      if (installed) {
        found = candidate;
        break;
      }
    }
    ::ReleaseDC(nullptr, screen);
    return found;
  }();
  return name;
}

EditorMessages MessagesOf(HWND editor) {
  return {reinterpret_cast<EditorMessages::Function>(
              ::SendMessageW(editor, SCI_GETDIRECTFUNCTION, 0, 0)),
          static_cast<std::intptr_t>(::SendMessageW(editor, SCI_GETDIRECTPOINTER, 0, 0))};
}

UINT BytesFormat() {
  static const UINT format = ::RegisterClipboardFormatW(Wide(ScintillaMemo::kBytesFormat).c_str());
  return format;
}

// The format in which the editor marks a rectangle it copied.
UINT RectangleFormat() {
  static const UINT format = ::RegisterClipboardFormatW(L"MSDEVColumnSelect");
  return format;
}

// The bytes the clipboard holds under the memo's format: their length as
// eight bytes, then the bytes (the system may round the block's size up).
std::optional<std::string> BytesOnClipboard(HWND owner) {
  if (!::IsClipboardFormatAvailable(BytesFormat())) return std::nullopt;
  if (::IsClipboardFormatAvailable(RectangleFormat())) return std::nullopt;
  if (!::OpenClipboard(owner)) return std::nullopt;
  std::optional<std::string> bytes;
  if (HANDLE block = ::GetClipboardData(BytesFormat())) {
    const SIZE_T size = ::GlobalSize(block);
    if (const auto* data = static_cast<const char*>(::GlobalLock(block))) {
      std::uint64_t length = 0;
      if (size >= sizeof length) {
        std::memcpy(&length, data, sizeof length);
        if (length <= size - sizeof length) bytes.emplace(data + sizeof length, length);
      }
      ::GlobalUnlock(block);
    }
  }
  ::CloseClipboard();
  return bytes;
}

bool KeyDown(int key) { return ::GetKeyState(key) < 0; }

// The system's store of what screen readers are told about a window, or
// null where there is none; `use` gets it while COM is up on this thread.
template <typename Use>
void WithAccessibleProperties(Use use) {
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IAccPropServices* properties = nullptr;
  if (SUCCEEDED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, reinterpret_cast<void**>(&properties)))) {
    use(properties);
    properties->Release();
  }
  if (SUCCEEDED(com)) ::CoUninitialize();
}

// The editor has no label beside it to be named after, so screen readers
// are told its name, and that it is editable text, through the properties
// the system's own accessible object of the window reports.
void NameForScreenReaders(HWND editor, std::string_view name) {
  WithAccessibleProperties([&](IAccPropServices* properties) {
    properties->SetHwndPropStr(editor, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME,
                               Wide(name).c_str());
    VARIANT role;
    ::VariantInit(&role);
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_TEXT;
    properties->SetHwndProp(editor, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, role);
  });
}

// The properties outlive the window unless they are cleared with it.
void ForgetForScreenReaders(HWND editor) {
  WithAccessibleProperties([&](IAccPropServices* properties) {
    MSAAPROPID told[] = {PROPID_ACC_NAME, PROPID_ACC_ROLE, PROPID_ACC_DESCRIPTION};
    properties->ClearHwndProps(editor, OBJID_CLIENT, CHILDID_SELF, told, 3);
  });
}

}  // namespace

TMemo::TMemo(TForm* form, const MemoDescription& memo)
    : internal::EditorWindow{form->CreateControl(L"Scintilla", WS_CLIPCHILDREN, WS_EX_CLIENTEDGE,
                                                 memo.bounds, "")},
      ScintillaMemo(MessagesOf(editor)),
      form_(form) {
  const EditorMessages& send = Send();
  // Every font FixedFontName chooses from is fixed-pitch: a line of ASCII is
  // laid out by counting, not by asking the system to measure its words,
  // which under Wine took 0.1 s a paint for a line of 1 MiB and 1.4 s for
  // one of 16 MiB. (Declared so, Go on the 16 MiB line had once measured
  // slower; that was the benchmark taking the blank memo of a paint of
  // seconds for the painted one.)
  SetFont(Narrow(FixedFontName()).c_str(), 10 * SC_FONT_SIZE_MULTIPLIER, /*monospaced=*/true);
  // The layouts of every line in view are kept, not only the caret's line:
  // otherwise a long line in view is laid out again after each other line
  // drawn, at every paint, caret blink and mouse move over it. A long line
  // is laid out once as long as it stays in view.
  send(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
  send(SCI_SETVSCROLLBAR, memo.scrollBars);
  send(SCI_SETHSCROLLBAR, memo.scrollBars);
  KeepScrollBarsShown(editor, memo.scrollBars);
  send(SCI_SETWRAPMODE, SC_WRAP_NONE);
  ApplyDescription(memo);
  NameForScreenReaders(editor, memo.accessibleName);
  ::RevokeDragDrop(editor);
  ::SetWindowSubclass(editor, &TMemo::EditorProc, 0, reinterpret_cast<DWORD_PTR>(this));
  form->AddMemo(this);
  form->InsertComponent(this);
}

void TMemo::SetDescription(std::string_view text) {
  const std::wstring wide = Wide(text);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = ::GetParent(editor);
  tool.uId = reinterpret_cast<UINT_PTR>(editor);
  tool.lpszText = const_cast<wchar_t*>(wide.c_str());
  if (!tip_) {
    // Owned by the form, so it goes with the form's window.
    tip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, tool.hwnd, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
    if (tip_) {
      // A width of its own makes the tip break its text at each line break.
      ::SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 800);
      ::SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
  } else {
    ::SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  WithAccessibleProperties([&](IAccPropServices* properties) {
    properties->SetHwndPropStr(editor, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                               wide.c_str());
  });
}

void TMemo::EditorCommand(WORD code) {
  if (code == SCEN_CHANGE) NoteEdited();
}

void TMemo::EditorNotice(LPARAM notification) {
  const auto* notice = reinterpret_cast<const SCNotification*>(notification);
  if (notice->nmhdr.code == SCN_STYLENEEDED) {
    // The memo colours nothing, so whatever the editor is about to show is
    // styled at once (in the default style, which costs nothing in a
    // document without styles). Left unstyled, the text would be asked for
    // again at every paint, and each asking makes the editor check every
    // character of the lines it has laid out, a long line's too.
    const EditorMessages& send = Send();
    const std::intptr_t from = send(SCI_GETENDSTYLED);
    if (notice->position > from) {
      send(SCI_STARTSTYLING, static_cast<std::uintptr_t>(from));
      send(SCI_SETSTYLING, static_cast<std::uintptr_t>(notice->position - from), STYLE_DEFAULT);
    }
    return;
  }
  if (notice->nmhdr.code != SCN_MODIFIED) return;
  if (notice->linesAdded != 0) FitMargin();
  EditorModified(notice->modificationType);
}

void TMemo::CallSoon(std::function<void()> step) {
  soon_.push_back(std::move(step));
  ::PostMessageW(editor, kCallSoon, 0, 0);
}

void TMemo::KeepAlive() { TApplication::KeepAlive(editor); }

void TMemo::SetScrollWidth(std::intptr_t width) {
  // The text is painted before the scroll bar changes: a horizontal bar
  // that appears changes the editor's frame, which under Wine costs some
  // 15 ms (its frame painted, the editor sized again), and the text is what
  // the user waits for. Both are painted before the handler ends, while the
  // wait cursor shows.
  ::UpdateWindow(editor);
  ScintillaMemo::SetScrollWidth(width);
  ::UpdateWindow(editor);
}

void TMemo::ReplaceSelection(std::string_view bytes) {
  const EditorMessages& send = Send();
  send(SCI_BEGINUNDOACTION);
  send(SCI_REPLACESEL, 0, "");
  send(SCI_ADDTEXT, bytes.size(), bytes.data());
  send(SCI_ENDUNDOACTION);
  send(SCI_SCROLLCARET);
}

void TMemo::CopyToClipboard() {
  const std::string bytes = SelectedBytes();
  Send()(SCI_COPY);
  PutBytesOnClipboard(bytes);
}

void TMemo::CutToClipboard() {
  const std::string bytes = SelectedBytes();
  Send()(SCI_CUT);
  PutBytesOnClipboard(bytes);
}

void TMemo::PasteFromClipboard() {
  // A rectangle goes in as the editor pastes it, row by row.
  if (const std::optional<std::string> bytes = BytesOnClipboard(editor)) {
    ReplaceSelection(*bytes);
  } else {
    Send()(SCI_PASTE);
  }
}

void TMemo::PutBytesOnClipboard(const std::string& bytes) const {
  // The editor copies nothing from an empty selection.
  if (bytes.empty()) return;
  // The editor has just emptied the clipboard and put its text there; the
  // bytes go beside it, and only there: when the editor could not take the
  // clipboard, what is on it is another program's.
  if (::GetClipboardOwner() != editor || !::OpenClipboard(editor)) return;
  const std::uint64_t length = bytes.size();
  if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, sizeof length + bytes.size())) {
    if (auto* data = static_cast<char*>(::GlobalLock(block))) {
      std::memcpy(data, &length, sizeof length);
      std::memcpy(data + sizeof length, bytes.data(), bytes.size());
      ::GlobalUnlock(block);
      if (!::SetClipboardData(BytesFormat(), block)) ::GlobalFree(block);
    } else {
      ::GlobalFree(block);
    }
  }
  ::CloseClipboard();
}

bool TMemo::TakeKey(WPARAM key) {
  const bool control = KeyDown(VK_CONTROL);
  const bool shift = KeyDown(VK_SHIFT);
  const bool alt = KeyDown(VK_MENU);
  if (alt) return false;
  // Keys that also type a character (Tab, and Ctrl with a letter).
  const auto typing = [this](bool taken) {
    dropChar_ = taken;
    return taken;
  };
  if (key == VK_TAB && !control) {
    form_->FocusNext(editor, shift);
    return typing(true);
  }
  if (control && !shift) {
    switch (key) {
      case 'C':
        CopyToClipboard();
        return typing(true);
      case 'X':
        CutToClipboard();
        return typing(true);
      case 'V':
        PasteFromClipboard();
        return typing(true);
      case VK_INSERT:
        CopyToClipboard();
        return true;
      default:
        return false;
    }
  }
  if (shift && !control) {
    if (key == VK_DELETE) CutToClipboard();
    if (key == VK_INSERT) PasteFromClipboard();
    return key == VK_DELETE || key == VK_INSERT;
  }
  if (!control && !shift && key == VK_DELETE) return DeleteStrayLeadByte();
  return false;
}

LRESULT CALLBACK TMemo::EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR /*id*/, DWORD_PTR memoData) {
  auto* memo = reinterpret_cast<TMemo*>(memoData);
  switch (message) {
    case WM_KEYDOWN:
      memo->dropChar_ = false;
      if (memo->TakeKey(wParam)) return 0;
      break;
    case WM_CHAR:
      if (memo->dropChar_) {
        memo->dropChar_ = false;
        return 0;
      }
      break;
    case WM_COPY:
    case SCI_COPY:
      memo->CopyToClipboard();
      return 0;
    case WM_CUT:
    case SCI_CUT:
      memo->CutToClipboard();
      return 0;
    case WM_PASTE:
    case SCI_PASTE:
      memo->PasteFromClipboard();
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kMenuCut:
          memo->CutToClipboard();
          return 0;
        case kMenuCopy:
          memo->CopyToClipboard();
          return 0;
        case kMenuPaste:
          memo->PasteFromClipboard();
          return 0;
        default:
          break;
      }
      break;
    case kCallSoon: {
      // Steps given while these run wait for the next message.
      std::vector<std::function<void()>> steps = std::move(memo->soon_);
      memo->soon_.clear();
      for (const auto& step : steps) step();
      return 0;
    }
    case WM_SETCURSOR:
      // The editor sets its own cursor without asking the form.
      if (memo->form_->Busy()) {
        ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT
        return TRUE;
      }
      break;
    case WM_NCDESTROY:
      ForgetForScreenReaders(window);
      KeepScrollBarsShown(window, false);
      ::RemoveWindowSubclass(window, &TMemo::EditorProc, 0);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace cubegen
