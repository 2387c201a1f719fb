/*
 * Searches the text and moves the selection by messages to the editor, which holds both, so the
 * functions here keep no state of their own. FindInEditor selects a match, NoticeOf turns its
 * result into words and a beep, and SelectionBounds tells where the selection is shown. TextToFind
 * and the line functions serve the dialogs; lines count from 1 here and from 0 in the editor, and
 * are converted on the way in and out.
 */
#include "widgets/memo_search.h"

#include <Scintilla.h>

#include <algorithm>

#include "text/utf8.h"

namespace cubegen {

namespace {

bool IsUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const int length = DecodeUtf8(bytes).length;
    // A length of 0 marks bytes that do not decode; going on with it would remove nothing and loop
    // for ever.
    if (length == 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(length));
  }
  return true;
}

// Lines kept in view above and below a match, as editors show one: a match
// on the view's first or last line is easily missed.
constexpr std::intptr_t kContextLines = 3;

// Scrolls so that the line of `position` has kContextLines above and below
// it in view, as far as the view's height and the text allow.
void ShowWithContext(const EditorMessages& send, std::intptr_t position) {
  const std::intptr_t line = send(
      SCI_VISIBLEFROMDOCLINE, static_cast<std::uintptr_t>(send(
                                  SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(position))));
  const std::intptr_t first = send(SCI_GETFIRSTVISIBLELINE);
  const std::intptr_t shown = send(SCI_LINESONSCREEN);
  // At most half of the other lines, so that both sides can be met: 20 lines shown give 3, 5 give
  // 2, and 1 gives 0.
  const std::intptr_t context =
      std::min(kContextLines, std::max<std::intptr_t>(0, (shown - 1) / 2));
  if (line - first < context) {
    send(SCI_SETFIRSTVISIBLELINE,
         static_cast<std::uintptr_t>(std::max<std::intptr_t>(0, line - context)));
  } else if (first + shown - 1 - line < context) {
    send(SCI_SETFIRSTVISIBLELINE, static_cast<std::uintptr_t>(line - shown + 1 + context));
  }
}

}  // namespace

FindResult FindInEditor(const EditorMessages& send, const FindRequest& request) {
  if (request.text.empty()) return FindResult::kNotFound;
  send(SCI_SETSEARCHFLAGS,
       (request.matchCase ? SCFIND_MATCHCASE : 0) | (request.wholeWord ? SCFIND_WHOLEWORD : 0));
  // A target whose start lies after its end is searched backwards, for the
  // last match in it.
  const auto search = [&](std::intptr_t from, std::intptr_t to) {
    send(SCI_SETTARGETRANGE, static_cast<std::uintptr_t>(from), to);
    // A match becomes the target, which is read back below; the selection is not touched until
    // then, so a miss leaves it as it was.
    return send(SCI_SEARCHINTARGET, request.text.size(), request.text.data()) >= 0;
  };
  const std::intptr_t length = send(SCI_GETLENGTH);
  // Searching on from the selection never finds the selection itself.
  const std::intptr_t from = request.down ? send(SCI_GETSELECTIONEND) : send(SCI_GETSELECTIONSTART);
  const std::intptr_t last = request.down ? length : 0;
  const std::intptr_t first = request.down ? 0 : length;
  FindResult result = FindResult::kFound;
  if (!search(from, last)) {
    result = FindResult::kWrapped;
    // This pass covers the whole text, so a sole match that is already selected is found again and
    // counts as wrapped. In "cat dog cat" with the last cat selected, 11 to 11 finds nothing, then
    // 0 to 11 finds bytes 0 to 3.
    if (!search(first, last)) return FindResult::kNotFound;
  }
  const std::intptr_t start = send(SCI_GETTARGETSTART);
  const std::intptr_t end = send(SCI_GETTARGETEND);
  send(SCI_SETSEL, static_cast<std::uintptr_t>(start), end);
  // The whole match in view, not only the caret at its end, with lines
  // around it.
  send(SCI_SCROLLRANGE, static_cast<std::uintptr_t>(start), end);
  ShowWithContext(send, start);
  return result;
}

std::string FindResultText(FindResult result, const FindRequest& request) {
  switch (result) {
    case FindResult::kFound:
      return {};
    case FindResult::kWrapped:
      return request.down ? "Passed the end of the text; went on from the start."
                          : "Passed the start of the text; went on from the end.";
    case FindResult::kNotFound:
      break;
  }
  return "Cannot find \"" + request.text + "\".";
}

FindNotice NoticeOf(FindResult result, const FindRequest& request, bool dialogShown) {
  FindNotice notice{FindResultText(result, request)};
  notice.beep = result == FindResult::kNotFound || (result == FindResult::kWrapped && !dialogShown);
  // A plain match has no text, so it also drops a message that an earlier search left waiting.
  notice.keepForNextOpen = !dialogShown && !notice.text.empty();
  return notice;
}

ScreenRect SelectionBounds(const EditorMessages& send) {
  const auto start = static_cast<std::uintptr_t>(send(SCI_GETSELECTIONSTART));
  const auto line = static_cast<std::uintptr_t>(send(SCI_LINEFROMPOSITION, start));
  const auto lineEnd = send(SCI_GETLINEENDPOSITION, line);
  // Cut at the end of the first line: the x of a position on a later line would say nothing of
  // this line's width.
  const std::intptr_t end = std::min(send(SCI_GETSELECTIONEND), lineEnd);
  const auto left =
      static_cast<int>(send(SCI_POINTXFROMPOSITION, 0, static_cast<std::intptr_t>(start)));
  const auto right = static_cast<int>(send(SCI_POINTXFROMPOSITION, 0, end));
  const auto top =
      static_cast<int>(send(SCI_POINTYFROMPOSITION, 0, static_cast<std::intptr_t>(start)));
  return {left, top, std::max(0, right - left), static_cast<int>(send(SCI_TEXTHEIGHT, line))};
}

std::string TextToFind(const EditorMessages& send) {
  const std::intptr_t start = send(SCI_GETSELECTIONSTART);
  const std::intptr_t end = send(SCI_GETSELECTIONEND);
  if (start == end || send(SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(start)) !=
                          send(SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(end))) {
    return {};
  }
  // The pointer leads into the editor's own buffer and may go stale with a later message, so the
  // bytes are copied at once.
  const auto* text = reinterpret_cast<const char*>(
      send(SCI_GETRANGEPOINTER, static_cast<std::uintptr_t>(start), end - start));
  std::string bytes(text, static_cast<std::size_t>(end - start));
  // The dialog's field holds text: bytes it cannot show would not come back.
  if (!IsUtf8(bytes) || bytes.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
    // A selection that ends between CR and LF still lies within one line, so line ends are looked
    // for as well.
    return {};
  }
  return bytes;
}

std::intptr_t LineCount(const EditorMessages& send) { return send(SCI_GETLINECOUNT); }

std::intptr_t CaretLine(const EditorMessages& send) {
  return send(SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(send(SCI_GETCURRENTPOS))) + 1;
}

std::optional<std::intptr_t> ParseLineNumber(std::string_view typed, std::intptr_t lineCount) {
  const auto first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  typed = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  std::intptr_t line = 0;
  for (const char c : typed) {
    if (c < '0' || c > '9') return std::nullopt;
    // Before each digit the number is at most lineCount. With 200 lines, 250 goes 2, 25, 250 and
    // is refused, while 007 gives 7.
    line = line * 10 + (c - '0');
    if (line > lineCount) return std::nullopt;  // also stops an overflow
  }
  if (line < 1) return std::nullopt;
  return line;
}

std::string GoToLinePrompt(std::intptr_t lineCount) {
  return "Line number (1 to " + std::to_string(lineCount) + "):";
}

std::string LineNumberRefused(std::intptr_t lineCount) {
  return "Type a line number from 1 to " + std::to_string(lineCount) + ".";
}

std::string CaretLineNote(std::intptr_t line, std::string_view note) {
  if (note.empty()) return {};
  return "Line " + std::to_string(line) + ": " + std::string(note);
}

void GoToLineInEditor(const EditorMessages& send, std::intptr_t line) {
  send(SCI_GOTOLINE, static_cast<std::uintptr_t>(line - 1));
}

}  // namespace cubegen
