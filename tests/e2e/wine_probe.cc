// Reports, from inside Wine, what the window tests cannot see from X: the
// Win32 places of a program's windows and controls, their texts, and which
// control has the keyboard focus. Under Wine a window's frame is part of its
// X window and its controls have none of their own, so X alone tells neither
// the client area nor the controls.
//
// Usage: cubegen-wine-probe.exe CAPTION
//        cubegen-wine-probe.exe --hold
// Prints one JSON object per visible top-level window captioned CAPTION:
//   {"xid": X, "window": [l, t, w, h], "client": [l, t, w, h],
//    "focus": I, "controls": [{"class": C, "text": T, "id": N,
//    "rect": [l, t, w, h], "visible": B, "icon": I}, ...]}
// window and client in screen pixels; a control's rect in its parent's
// client pixels; focus the index in controls of the focused control, -1
// when none; icon, for a static control showing an icon, which of the
// system's message icons it is ("error", "warning", "information",
// "question", or "other"), "" for any other control; xid the window's X
// window (as xdotool names it), which tells two running copies of a program
// apart. Exit status 0 when such a window was found, 1 otherwise.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// JSON string of a window text: UTF-16 in, ASCII out, everything else escaped.
std::string Quoted(const std::wstring& text) {
  std::string out = "\"";
  for (const wchar_t c : text) {
    if (c >= 0x20 && c < 0x7f && c != L'"' && c != L'\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out + "\"";
}

std::wstring TextOf(HWND w) {
  // WM_GETTEXT crosses processes; a memo's whole script is not wanted here.
  wchar_t buf[1024];
  const LRESULT n = SendMessageW(w, WM_GETTEXT, std::size(buf), reinterpret_cast<LPARAM>(buf));
  return std::wstring(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::wstring ClassOf(HWND w) {
  wchar_t buf[256];
  const int n = GetClassNameW(w, buf, std::size(buf));
  return std::wstring(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string Rect(int l, int t, int w, int h) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%d, %d, %d, %d]", l, t, w, h);
  return buf;
}

// The pixels of `r` (screen coordinates) as `draw` leaves them in a fresh
// bitmap, or as the screen shows them when `draw` is empty.
template <typename Draw>
std::vector<COLORREF> Pixels(const RECT& r, Draw draw) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(dc, bitmap);
  if (!draw(dc)) BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Which of the system's message icons a static control shows, told by its
// pixels: an icon handle means nothing outside the process that loaded it.
// "" for a control that shows no icon, "other" for an icon none of these.
std::string IconOf(HWND w) {
  if (CompareStringOrdinal(ClassOf(w).c_str(), -1, L"Static", -1, TRUE) != CSTR_EQUAL ||
      (GetWindowLongW(w, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
    return "";
  }
  RECT r;
  GetWindowRect(w, &r);
  const std::vector<COLORREF> shown = Pixels(r, [](HDC) { return false; });
  if (shown.empty()) return "other";
  const struct {
    const char* name;
    LPCSTR id;
  } icons[] = {{"error", IDI_ERROR},
               {"warning", IDI_WARNING},
               {"information", IDI_INFORMATION},
               {"question", IDI_QUESTION}};
  for (const auto& icon : icons) {
    // The icon drawn at its own size on the control's background.
    const std::vector<COLORREF> drawn = Pixels(r, [&](HDC dc) {
      RECT all{0, 0, r.right - r.left, r.bottom - r.top};
      HBRUSH background = CreateSolidBrush(shown.front());
      FillRect(dc, &all, background);
      DeleteObject(background);
      DrawIconEx(dc, 0, 0, LoadIconA(nullptr, icon.id), 0, 0, 0, nullptr, DI_NORMAL);
      return true;
    });
    if (drawn == shown) return icon.name;
  }
  return "other";
}

struct Found {
  std::wstring caption;
  std::vector<HWND> windows;
};

BOOL CALLBACK Collect(HWND w, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  if (IsWindowVisible(w) && TextOf(w) == found->caption) found->windows.push_back(w);
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND w, LPARAM param) {
  auto* children = reinterpret_cast<std::vector<HWND>*>(param);
  // Direct children only: a control's own parts are not the form's controls.
  if (GetAncestor(w, GA_PARENT) == GetAncestor(children->front(), GA_PARENT)) {
    children->push_back(w);
  }
  return TRUE;
}

void Report(HWND w) {
  const DWORD thread = GetWindowThreadProcessId(w, nullptr);
  // Wine's X11 driver keeps the X window of a top-level window in this property.
  const auto xid = reinterpret_cast<std::uintptr_t>(GetPropW(w, L"__wine_x11_whole_window"));
  RECT outer;
  GetWindowRect(w, &outer);
  RECT client;
  GetClientRect(w, &client);
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  GetGUIThreadInfo(thread, &gui);

  std::vector<HWND> children;
  if (HWND first = GetWindow(w, GW_CHILD)) {
    children.push_back(first);
    EnumChildWindows(w, CollectChild, reinterpret_cast<LPARAM>(&children));
    children.erase(children.begin());  // EnumChildWindows lists it again
  }
  int focus = -1;
  std::string controls;
  for (std::size_t i = 0; i < children.size(); ++i) {
    HWND c = children[i];
    if (gui.hwndFocus == c || IsChild(c, gui.hwndFocus)) focus = static_cast<int>(i);
    RECT r;
    GetWindowRect(c, &r);
    POINT at{r.left, r.top};
    ScreenToClient(w, &at);
    controls += std::string(i ? ", " : "") + "{\"class\": " + Quoted(ClassOf(c)) +
                ", \"text\": " + Quoted(TextOf(c)) +
                ", \"id\": " + std::to_string(GetDlgCtrlID(c)) +
                ", \"rect\": " + Rect(at.x, at.y, r.right - r.left, r.bottom - r.top) +
                ", \"visible\": " + (IsWindowVisible(c) ? "true" : "false") + ", \"icon\": \"" +
                IconOf(c) + "\"}";
  }
  std::printf(
      "{\"xid\": %llu, \"window\": %s, \"client\": %s, \"focus\": %d, \"controls\": [%s]}\n",
      static_cast<unsigned long long>(xid),
      Rect(outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top).c_str(),
      Rect(origin.x, origin.y, client.right, client.bottom).c_str(), focus, controls.c_str());
}

}  // namespace

// --hold: makes a hidden window, says "ready" and waits to be ended. Wine's
// desktop, which the first window of a prefix starts, takes the display of
// that program and keeps it for every program after; held from the start of
// a test run, it is on the run's display whatever the tests start first.
int Hold() {
  if (!CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                       nullptr)) {
    return 1;
  }
  std::puts("ready");
  std::fflush(stdout);
  Sleep(INFINITE);
  return 0;
}

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring_view(argv[1]) == L"--hold") return Hold();
  if (argc != 2) {
    std::fprintf(stderr, "usage: cubegen-wine-probe.exe CAPTION | --hold\n");
    return 2;
  }
  Found found{argv[1], {}};
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&found));
  for (HWND w : found.windows) Report(w);
  std::fflush(stdout);
  return found.windows.empty() ? 1 : 0;
}
