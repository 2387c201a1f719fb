#pragma once
// The main window as designed: its place, outer size (frame included) and
// caption, and every control's place, size, settings, first text and the
// name a screen reader gives it. TForm1 makes its controls in the order
// below, which is their tab order. Nothing of this is set at run time.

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
inline constexpr ButtonDescription kSave{"Save", {160, 376, 75, 25}, "Save", /*ctrlKey=*/'S'};

}  // namespace cubegen
