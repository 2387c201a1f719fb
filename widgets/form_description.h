#pragma once
// What a form and its controls are as designed, in plain values that either
// toolkit's widgets are made from: one description of a window serves both.
// Places are in pixels at 96 dots per inch; a control's is relative to the
// form's client area. A form's controls take the focus by Tab in the order
// they are made.

#include <string_view>

#include "widgets/fit_on_screen.h"

namespace cubegen {

struct FormDescription {
  std::string_view name;
  std::string_view caption;
  /// The outer rectangle, frame and title bar included.
  ScreenRect outer;
};

struct MemoDescription {
  std::string_view name;
  ScreenRect bounds;
  /// What a screen reader calls it.
  std::string_view accessibleName;
  /// The first text: this line, followed by CR LF.
  std::string_view firstLine;
  /// Both scroll bars always shown, or neither ever.
  bool scrollBars;
  /// A margin numbering the lines.
  bool lineNumbers;
};

struct ButtonDescription {
  std::string_view name;
  ScreenRect bounds;
  /// The button's text, which is also what a screen reader calls it.
  std::string_view caption;
  /// A letter that with Ctrl presses the button from anywhere in its
  /// window (an upper-case ASCII letter), or 0 for none.
  char ctrlKey = 0;
};

}  // namespace cubegen
