#pragma once
// A memo's scroll bars shown always, greyed while its text fits, where the
// form asks for them. The editor sets its bars so that the system hides a
// bar the text does not need; its calls to SetScrollInfo are taken through
// SetMemoScrollInfo (scintilla_scroll_info.h, which cmake/scintilla.cmake
// includes first into the editor's Win32 layer), which greys instead.

#include <windows.h>

/// Marks `editor` as one whose scroll bars stay shown, or (`keep` false,
/// before the window goes) no longer.
void KeepScrollBarsShown(HWND editor, bool keep);

/// SetScrollInfo, with the bars of a marked editor greyed instead of hidden.
int WINAPI SetMemoScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
