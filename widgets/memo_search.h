#pragma once
// Finding text in a memo and going to one of its lines, written once over
// the editor's messages; what a find dialog remembers and says between
// searches is memo_commands'.
//
// The editor searches its own bytes (SCI_SEARCHINTARGET), so the text to
// find is matched as the UTF-8 it was typed in, next to any bytes, and a
// search changes nothing but the selection.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "widgets/editor_messages.h"
#include "widgets/fit_on_screen.h"

namespace cubegen {

/// What to look for, as a find dialog asks it.
struct FindRequest {
  std::string text;  // UTF-8
  bool matchCase = false;
  bool wholeWord = false;
  bool down = true;  // towards the end of the text
};

enum class FindResult {
  kFound,
  kWrapped,   // found after going on from the other end of the text
  kNotFound,  // the selection is as it was
};

/// What F3 and Shift+F3 repeat: the last search a find dialog ran.
class LastSearch {
 public:
  void Remember(const FindRequest& request) { last_ = request; }

  /// The last search, towards the end (F3) or the start (Shift+F3) of the
  /// text; nothing before the first search.
  std::optional<FindRequest> Again(bool down) const {
    if (!last_) return std::nullopt;
    FindRequest request = *last_;
    request.down = down;
    return request;
  }

 private:
  std::optional<FindRequest> last_;
};

/// Selects the first match of `request` after the selection (before it,
/// searching up) and scrolls it into view. With no match there, the search
/// goes on from the other end of the text. An empty text finds nothing.
FindResult FindInEditor(const EditorMessages& send, const FindRequest& request);

/// What a find dialog says of `result` for `request`; empty for a plain match.
std::string FindResultText(FindResult result, const FindRequest& request);

/// How a search tells its result: the dialog's text, whether the system's
/// beep sounds, and whether the text waits for the dialog to open. A search
/// with the dialog closed (F3) has no one to read the text, so a wrap beeps
/// then as a search that finds nothing always does, and the dialog shows
/// the text when it next opens.
struct FindNotice {
  std::string text;
  bool beep = false;
  bool keepForNextOpen = false;
};
FindNotice NoticeOf(FindResult result, const FindRequest& request, bool dialogShown);

/// The rectangle the selection takes in the editor's window, from the left
/// of its first character to the right of its last, as high as its line
/// (its first line, when it spans several).
ScreenRect SelectionBounds(const EditorMessages& send);

/// The text Ctrl+F proposes: the selection when it lies within one line,
/// else nothing.
std::string TextToFind(const EditorMessages& send);

/// The number of lines in the editor (one for an empty text), and the
/// caret's line (from 1).
std::intptr_t LineCount(const EditorMessages& send);
std::intptr_t CaretLine(const EditorMessages& send);

/// The line number typed in a Go to line dialog, when it is a whole number
/// from 1 to `lineCount` (spaces around it allowed); nothing otherwise.
std::optional<std::intptr_t> ParseLineNumber(std::string_view typed, std::intptr_t lineCount);

/// The Go to line dialog's prompt, and what it says of a number refused.
std::string GoToLinePrompt(std::intptr_t lineCount);
std::string LineNumberRefused(std::intptr_t lineCount);

/// What the Go to line dialog says of the caret's line `line` and the memo's
/// note on it (where it came from): "Line 4711: 4.s:3 (cube 17)"; empty
/// when there is no note.
std::string CaretLineNote(std::intptr_t line, std::string_view note);

/// Puts the caret at the start of line `line` (from 1), scrolled into view.
void GoToLineInEditor(const EditorMessages& send, std::intptr_t line);

}  // namespace cubegen
