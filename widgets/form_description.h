#pragma once
// What a form and its controls are as designed, in plain values that either
// toolkit's widgets are made from: one description of a window serves both.
// Places are in pixels at 96 dots per inch; a control's is relative to the
// form's client area. A form's controls take the focus by Tab in the order
// they are made. A form's commands (the keys it answers) are a table of
// CommandDescription rows beside its controls.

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
};

/// A key that runs a command: a letter or a function key, with Ctrl and
/// Shift held down or not (Alt never).
struct KeyDescription {
  /// An upper-case ASCII letter, or 0 for a function key.
  char letter = 0;
  /// The function key's number (3 for F3), or 0 for a letter.
  int function = 0;
  bool ctrl = false;
  bool shift = false;
};

constexpr KeyDescription CtrlKey(char letter) { return {letter, 0, true, false}; }
constexpr KeyDescription FunctionKey(int number) { return {0, number, false, false}; }
constexpr KeyDescription ShiftKey(KeyDescription key) {
  key.shift = true;
  return key;
}

/// What a command does to the memo that has the focus.
enum class MemoCommand {
  kNone,          // not a memo's command: it clicks a button
  kFind,          // opens the find dialog, proposing the selection
  kFindNext,      // the last search again, towards the end
  kFindPrevious,  // the last search again, towards the start
  kGoToLine,      // asks for a line number and puts the caret there
};

/// A command a window offers and the key that runs it: either one of the
/// memo commands, on the memo that has the focus (the key does nothing
/// elsewhere), or a click on one of the form's buttons, from anywhere in
/// the window. Each toolkit binds the key its own way (a shortcut, an
/// accelerator table).
struct CommandDescription {
  constexpr CommandDescription(std::string_view name, KeyDescription key, MemoCommand command)
      : name(name), key(key), memoCommand(command) {}
  constexpr CommandDescription(std::string_view name, KeyDescription key,
                               const ButtonDescription& button)
      : name(name), key(key), button(&button) {}

  std::string_view name;
  KeyDescription key;
  MemoCommand memoCommand = MemoCommand::kNone;
  /// The button the key clicks (while it is enabled), for a command that is
  /// not a memo's.
  const ButtonDescription* button = nullptr;
};

}  // namespace cubegen
