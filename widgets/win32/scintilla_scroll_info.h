#pragma once
// Included first into the editor's Win32 layer as it is built: its scroll
// bars are set through the memo's SetMemoScrollInfo (memo_scroll_bars.h).

#include "widgets/win32/memo_scroll_bars.h"

#define SetScrollInfo SetMemoScrollInfo
