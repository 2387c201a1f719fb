#include "widgets/win32/tform.h"

#include <Scintilla.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "core/errors.h"
#include "platform/resources_windows.h"
#include "platform/system_reason.h"
#include "platform/wide_windows.h"
#include "widgets/fit_on_screen.h"
#include "widgets/run_handler.h"
#include "widgets/win32/tapplication.h"
#include "widgets/win32/tbutton.h"
#include "widgets/win32/tfinddialog.h"
#include "widgets/win32/tmemo.h"

namespace cubegen {

namespace {

constexpr wchar_t kFormClass[] = L"cubegen.TForm";
// Controls are numbered from here in the order they are made.
constexpr int kFirstControlId = 100;
// Commands are numbered from here in the order of their table; the two
// ranges never meet.
constexpr WORD kFirstCommandId = 0x8000;
// WM_COMMAND's code for a command of an accelerator table.
constexpr WORD kFromAccelerator = 1;

// The virtual key of `key`: a letter's is its upper-case ASCII code.
WORD VirtualKeyOf(const KeyDescription& key) {
  return key.letter ? static_cast<WORD>(key.letter) : static_cast<WORD>(VK_F1 + key.function - 1);
}

void RegisterFormClass(WNDPROC windowProc) {
  static const bool registered = [windowProc] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    // IDC_ARROW, in its wide form.
    windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    // The program's icon, at the sizes of a title bar and of the task
    // switcher.
    windowClass.hIcon = static_cast<HICON>(
        ::LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(CUBEGEN_ICON), IMAGE_ICON,
                     ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON), 0));
    windowClass.hIconSm = static_cast<HICON>(
        ::LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(CUBEGEN_ICON), IMAGE_ICON,
                     ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kFormClass;
    return ::RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

// The font of message boxes and dialogs, the one buttons write with, at
// `dpi` dots per inch and the form's `scale`. Should the system not say, the
// font is the system's default one.
HFONT MessageFont(UINT dpi, double scale) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    metrics.lfMessageFont = LOGFONTW{};
  }
  LONG& height = metrics.lfMessageFont.lfHeight;
  height = static_cast<LONG>(std::lround(height * scale));
  return ::CreateFontIndirectW(&metrics.lfMessageFont);
}

RECT ToRect(const ScreenRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// IDC_WAIT, in its wide form.
HCURSOR WaitCursor() { return ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)); }

}  // namespace

ScreenRect ScaledRect(const ScreenRect& bounds, UINT dpi) {
  const auto scale = [dpi](int pixels) { return ::MulDiv(pixels, static_cast<int>(dpi), 96); };
  return {scale(bounds.x), scale(bounds.y), scale(bounds.width), scale(bounds.height)};
}

TForm::TForm(TApplication& application, const FormDescription& form)
    : application_(application), outer_(form.outer) {
  RegisterFormClass(&TForm::WindowProc);
  // Made at the designed place, so that it belongs to the monitor that place
  // lies on, and then placed at that monitor's scale.
  window_ = ::CreateWindowExW(
      0, kFormClass, Wide(form.caption).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, outer_.x,
      outer_.y, outer_.width, outer_.height, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
  if (!window_) throw Exception("Cannot create window", SystemReason(::GetLastError()));
  const FormPlacement placed = Placement();
  scale_ = placed.scale;
  font_.reset(MessageFont(Dpi(), scale_));
  ::SetWindowPos(window_, nullptr, placed.outer.x, placed.outer.y, placed.outer.width,
                 placed.outer.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

TForm::~TForm() {
  if (::IsWindow(window_)) {
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
  }
  // The controls' windows went with the form's; now the objects go.
  components_.clear();
}

void TForm::Show() {
  // Laid out smaller: the memos' text too, which they set up as designed.
  if (scale_ != 1) ScaleControls();
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::UpdateWindow(window_);
  if (!focused_ && !controls_.empty()) focused_ = controls_.front().window;
  ::SetFocus(focused_);
}

UINT TForm::Dpi() const {
  // The window's own (its monitor's, the program being aware of each
  // monitor's); none only for a window that is gone.
  const UINT dpi = ::GetDpiForWindow(window_);
  return dpi ? dpi : 96;
}

void TForm::RunHandler(const std::function<void()>& handler) {
  const std::vector<ScintillaMemo*> memos(memos_.begin(), memos_.end());
  // The wait cursor now, as no message comes while the handler works, and
  // whenever the cursor is over the form while a dialog of the handler is
  // open (WM_SETCURSOR).
  HCURSOR before = nullptr;
  const auto busy = [&](bool on) {
    busy_ = on;
    if (on) {
      before = ::SetCursor(WaitCursor());
    } else {
      ::SetCursor(before);
    }
  };
  RunHandlerOver(memos, handler, busy, application_);
}

void TForm::InsertComponent(TObject* component) { components_.emplace_back(component); }

HWND TForm::CreateControl(const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
                          const ScreenRect& bounds, std::string_view text) {
  const ScreenRect at = ScaledBy(ScaledRect(bounds, Dpi()), scale_);
  const auto id = static_cast<UINT_PTR>(kFirstControlId + controls_.size());
  HWND control =
      ::CreateWindowExW(extendedStyle, windowClass, Wide(text).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, at.x, at.y, at.width, at.height,
                        window_, reinterpret_cast<HMENU>(id), ::GetModuleHandleW(nullptr), nullptr);
  if (!control) throw Exception("Cannot create window", SystemReason(::GetLastError()));
  controls_.push_back({control, bounds});
  return control;
}

void TForm::FocusNext(HWND control, bool back) {
  const auto count = static_cast<std::ptrdiff_t>(controls_.size());
  const auto at = std::find_if(controls_.begin(), controls_.end(),
                               [control](const Control& c) { return c.window == control; });
  if (at == controls_.end()) return;
  std::ptrdiff_t index = at - controls_.begin();
  for (std::ptrdiff_t step = 1; step < count; ++step) {
    index = (index + (back ? count - 1 : 1)) % count;
    HWND next = controls_[static_cast<std::size_t>(index)].window;
    if (::IsWindowVisible(next) && ::IsWindowEnabled(next)) {
      ::SetFocus(next);
      return;
    }
  }
}

FormPlacement TForm::Placement(HMONITOR monitor) const {
  const ScreenRect scaled = ScaledRect(outer_, Dpi());
  if (!monitor) {
    const RECT designed = ToRect(scaled);
    monitor = ::MonitorFromRect(&designed, MONITOR_DEFAULTTONEAREST);
  }
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetMonitorInfoW(monitor, &info)) return {scaled, 1};
  // The frame as the window has it now, around whatever client area.
  RECT frame{};
  RECT client{};
  ::GetWindowRect(window_, &frame);
  ::GetClientRect(window_, &client);
  const RECT& work = info.rcWork;
  return PlaceForm(scaled, (frame.right - frame.left) - (client.right - client.left),
                   (frame.bottom - frame.top) - (client.bottom - client.top),
                   {work.left, work.top, work.right - work.left, work.bottom - work.top});
}

void TForm::ScaleControls() {
  const UINT dpi = Dpi();
  for (const Control& control : controls_) {
    const ScreenRect at = ScaledBy(ScaledRect(control.bounds, dpi), scale_);
    ::SetWindowPos(control.window, nullptr, at.x, at.y, at.width, at.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (TButton* button : buttons_) {
    ::SendMessageW(button->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
  }
  // The editors' text through their zoom, in whole points added to the
  // size they write with (which follows the dots per inch on its own).
  for (TMemo* memo : memos_) {
    const auto points = ::SendMessageW(memo->Handle(), SCI_STYLEGETSIZE, STYLE_DEFAULT, 0);
    const auto zoom = std::lround(static_cast<double>(points) * scale_) - points;
    ::SendMessageW(memo->Handle(), SCI_SETZOOM, static_cast<WPARAM>(zoom), 0);
  }
}

void TForm::AddCommands(std::span<const CommandDescription> commands) {
  for (const CommandDescription& command : commands) {
    TButton* button = nullptr;
    if (command.button) {
      const auto named = std::find_if(buttons_.begin(), buttons_.end(), [&](TButton* b) {
        return b->Name() == command.button->name;
      });
      if (named == buttons_.end()) {
        throw Exception("The command " + std::string(command.name) + " has no button " +
                        std::string(command.button->name));
      }
      button = *named;
    }
    const auto id = static_cast<WORD>(kFirstCommandId + commands_.size());
    commands_.push_back({command.memoCommand, button});
    const BYTE modifiers =
        static_cast<BYTE>((command.key.ctrl ? FCONTROL : 0) | (command.key.shift ? FSHIFT : 0));
    keys_.push_back({static_cast<BYTE>(FVIRTKEY | modifiers), VirtualKeyOf(command.key), id});
  }
  // A table cannot grow: it is made again with every key so far.
  accelerators_.reset(::CreateAcceleratorTableW(keys_.data(), static_cast<int>(keys_.size())));
  if (!accelerators_) throw Exception("Cannot create window", SystemReason(::GetLastError()));
}

bool TForm::TakeShortcut(MSG& message) {
  HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
  wchar_t name[std::size(kFormClass)] = {};
  if (!root || !::GetClassNameW(root, name, static_cast<int>(std::size(name))) ||
      std::wcscmp(name, kFormClass) != 0) {
    return false;
  }
  auto* form = reinterpret_cast<TForm*>(::GetWindowLongPtrW(root, GWLP_USERDATA));
  if (!form || !form->accelerators_) return false;
  return ::TranslateAcceleratorW(root, form->accelerators_.get(), &message) != 0;
}

void TForm::RunCommand(std::size_t index) {
  if (index >= commands_.size()) return;
  const Command& command = commands_[index];
  if (command.button) {
    if (::IsWindowEnabled(command.button->Handle())) command.button->Click();
    return;
  }
  HWND focus = ::GetFocus();
  for (TMemo* memo : memos_) {
    if (memo->Handle() == focus) RunMemoCommand(command.memoCommand, memo, this);
  }
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The form comes with the window's first message and stays with it.
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form) return ::DefWindowProcW(window, message, wParam, lParam);
  return form->Handle(message, wParam, lParam);
}

LRESULT TForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      if (HIWORD(wParam) == kFromAccelerator && lParam == 0) {
        RunCommand(static_cast<std::size_t>(LOWORD(wParam) - kFirstCommandId));
        return 0;
      }
      const auto from = reinterpret_cast<HWND>(lParam);
      for (TButton* button : buttons_) {
        if (button->Handle() == from && HIWORD(wParam) == BN_CLICKED) button->Click();
      }
      for (TMemo* memo : memos_) {
        if (memo->Handle() == from) memo->EditorCommand(HIWORD(wParam));
      }
      return 0;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      for (TMemo* memo : memos_) {
        if (memo->Handle() == header->hwndFrom) memo->EditorNotice(lParam);
      }
      return 0;
    }
    case WM_ACTIVATE:
      // The focus leaves with the window and comes back where it was.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(window_, focus)) focused_ = focus;
      } else if (focused_) {
        ::SetFocus(focused_);
      }
      return 0;
    case WM_SETFOCUS:
      if (focused_) ::SetFocus(focused_);
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale: the rectangle the system
      // proposes there, laid out smaller when the form does not fit that
      // monitor, and the controls and the buttons' font at that scale.
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      const FormPlacement placed =
          Placement(::MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST));
      scale_ = placed.scale;
      font_.reset(MessageFont(HIWORD(wParam), scale_));
      if (scale_ != 1) {
        ::SetWindowPos(window_, nullptr, placed.outer.x, placed.outer.y, placed.outer.width,
                       placed.outer.height, SWP_NOZORDER | SWP_NOACTIVATE);
      }
      ScaleControls();
      return 0;
    }
    case WM_GETMINMAXINFO: {
      // No smaller than the frame that shows every control, or the whole
      // work area of the window's monitor when that is smaller: a window
      // made smaller would cut its buttons off, as no control moves.
      const ScreenRect least =
          Placement(::MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST)).outer;
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {least.width, least.height};
      return 0;
    }
    case WM_SETCURSOR:
      if (busy_) {
        ::SetCursor(WaitCursor());
        return TRUE;
      }
      return ::DefWindowProcW(window_, message, wParam, lParam);
    case WM_CLOSE:
      ::DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      // The main window closed: the program ends.
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window_, message, wParam, lParam);
  }
}

}  // namespace cubegen
