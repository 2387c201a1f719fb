#include "widgets/win32/memo_scroll_bars.h"

namespace {

// A window property, so that the mark lives with its window; the memo takes
// it off as the window goes.
constexpr wchar_t kShown[] = L"cubegen.scrollBarsShown";

}  // namespace

void KeepScrollBarsShown(HWND editor, bool keep) {
  if (keep) {
    ::SetPropW(editor, kShown, reinterpret_cast<HANDLE>(1));
    // Greying keeps a bar that is shown; the editor's window starts
    // without its bars.
    ::ShowScrollBar(editor, SB_BOTH, TRUE);
  } else {
    ::RemovePropW(editor, kShown);
  }
}

int WINAPI SetMemoScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (info == nullptr || ::GetPropW(window, kShown) == nullptr) {
    return ::SetScrollInfo(window, bar, info, redraw);
  }
  SCROLLINFO shown = *info;
  shown.fMask |= SIF_DISABLENOSCROLL;
  return ::SetScrollInfo(window, bar, &shown, redraw);
}
