#pragma once
// The main window as designed: its place, outer size (frame included) and
// caption, and every control's place, size, settings, first text and the
// name a screen reader gives it, and the keys of its commands. TForm1 makes
// its controls in the order below, which is their tab order. Nothing of this
// is set at run time.

#include "widgets/form_description.h"

namespace cubegen {

inline constexpr FormDescription kForm1{"TForm1", "Form1", {245, 140, 696, 480}};

inline constexpr MemoDescription kMemo1{"Memo1", {24, 16, 393, 353},  "Script",
                                        "Memo1", /*scrollBars=*/true, /*lineNumbers=*/true};
inline constexpr ButtonDescription kGo{"Go", {48, 376, 75, 25}, "Go"};
inline constexpr MemoDescription kMemo2{"Memo2",
                                        {440, 24, 185, 89},
                                        "Template being read",
                                        "Memo2",
                                        /*scrollBars=*/false,
                                        /*lineNumbers=*/false};
inline constexpr ButtonDescription kSave{"Save", {160, 376, 75, 25}, "Save"};

// The keys the window answers, beyond those of its controls and of the
// memos' editor (typing, Undo, the clipboard). Adding one is a row here.
inline constexpr CommandDescription kForm1Commands[] = {
    {"Find", CtrlKey('F'), MemoCommand::kFind},
    {"Find next", FunctionKey(3), MemoCommand::kFindNext},
    {"Find previous", ShiftKey(FunctionKey(3)), MemoCommand::kFindPrevious},
    {"Go to line", CtrlKey('G'), MemoCommand::kGoToLine},
    {"Save", CtrlKey('S'), kSave},
};

}  // namespace cubegen
