#pragma once
// ScintillaMemo: what a memo is, written once over the messages of the
// editor component that shows it (Scintilla), whichever window system hosts
// that editor. A toolkit's TMemo creates the editor, hands its message
// function here and routes the editor's events to the calls below.
//
// Lines (a TStrings) are what handlers read and append to. The editor and
// Lines meet only at a handler's edges: before it, Lines take what the user
// typed; after it, the editor shows Lines in one update, so a large script
// costs one repaint, and Lines keep no copy of what the editor holds. That
// update is one step to undo: Ctrl+Z right after Go gives back the text the
// memo held before it, whole. The editor's undo stack holds only a mark for
// that step, and the memo the text it replaced: the stack would otherwise
// keep a copy of the whole new script as well.
//
// The editor holds bytes as bytes: valid UTF-8 shows as text, any other byte
// as a blob labelled with its value, and the bytes come back exactly as
// given. Text goes in and out only by length-counted byte calls: the
// editor's string calls stop at a NUL or replace invalid bytes. The
// clipboard carries the exact bytes too, under a private format beside the
// plain text that other programs read.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/tstrings.h"
#include "widgets/form_description.h"
#include "widgets/memo_search.h"

namespace cubegen {

/// A way to send the editor a message: its direct function and the handle
/// that function takes first.
struct EditorMessages {
  using Function = std::intptr_t (*)(std::intptr_t editor, unsigned int message,
                                     std::uintptr_t wParam, std::intptr_t lParam);
  Function function = nullptr;
  std::intptr_t editor = 0;

  std::intptr_t operator()(unsigned int message, std::uintptr_t wParam = 0,
                           std::intptr_t lParam = 0) const {
    return function(editor, message, wParam, lParam);
  }
  /// A message whose lParam is a pointer.
  template <typename T>
  std::intptr_t operator()(unsigned int message, std::uintptr_t wParam, const T* lParam) const {
    return function(editor, message, wParam, reinterpret_cast<std::intptr_t>(lParam));
  }
};

class ScintillaMemo {
 public:
  ScintillaMemo(const ScintillaMemo&) = delete;
  ScintillaMemo& operator=(const ScintillaMemo&) = delete;

  /// The memo's line list, as handlers see it.
  TStrings Lines;

  /// The whole text as bytes, exactly as the editor holds it. Never fails.
  std::string Text() const { return std::string(Bytes()); }

  /// The editor's bytes without a copy; valid until the text next changes.
  std::string_view Bytes() const;

  /// Replaces the whole text with `bytes`, in one update, leaving nothing to
  /// undo. Lines take it before the next handler. Never fails.
  void SetText(std::string_view bytes);

  /// Lines take the editor's text by the reading rule, when the user has
  /// changed it since Lines were last taken or shown: when a handler first
  /// reads or adds to them, which raises EOutOfCapacity when the text is
  /// too large for a line list (TStrings::SetTextLater). Never fails.
  void PullLines();

  /// The editor shows Lines, when a handler changed them; Lines hand their
  /// text over to it, and take it back from the editor when next read, so
  /// that a script is held once. That is one step to undo, which gives back
  /// the text it replaced (the only step kept: what was typed before it is
  /// no longer undone). The text comes back just after the editor undid the
  /// step (CallSoon): the editor takes no change while it undoes.
  void PushLines();

  /// Notes on the lines of the text the handler running now leaves in the
  /// memo (where each line came from): `note` gives line n's (from 1), empty
  /// for none. They hold while the memo shows that text unedited, so the
  /// user's first change ends them, and so does the next handler's.
  void SetLineNotes(std::function<std::string(std::intptr_t line)> note);

  /// The note on line `line` (from 1); empty when there is none, or the
  /// text is no longer the one the notes were given for.
  std::string LineNote(std::intptr_t line) const;

  /// Gives the memo what `memo` describes beyond the control's place, name
  /// and scroll bars (each toolkit's): the line-number margin and the first
  /// text.
  void ApplyDescription(const MemoDescription& memo);

  /// Whether a margin at the left numbers the lines; it widens with the count.
  bool LineNumbers() const { return lineNumbers_; }
  void SetLineNumbers(bool on);

  /// Finding text and going to a line in this memo (memo_search.h).
  FindResult Find(const FindRequest& request) { return FindInEditor(send_, request); }
  std::string TextToFind() const { return cubegen::TextToFind(send_); }
  std::intptr_t LineCount() const { return cubegen::LineCount(send_); }
  std::intptr_t CaretLine() const { return cubegen::CaretLine(send_); }
  void GoToLine(std::intptr_t line) { GoToLineInEditor(send_, line); }

  /// The clipboard format that holds a memo's bytes as they are.
  static constexpr char kBytesFormat[] = "application/x-cubegen-bytes";

 protected:
  /// Makes the editor behind `send` a memo: a document without styles,
  /// UTF-8 with every other byte labelled, CR LF typed for Enter, no
  /// overwrite mode, no margins.
  explicit ScintillaMemo(EditorMessages send);
  virtual ~ScintillaMemo() = default;

  const EditorMessages& Send() const { return send_; }

  /// The user (not the memo) changed the text.
  void NoteEdited() { edited_ = true; }

  /// Fits the line-number margin to the widest number; call when the line
  /// count changed.
  void FitMargin();

  /// Writes every style in the font `name` of `hundredths` of a point. A
  /// font whose characters all advance alike is declared so (`monospaced`):
  /// the editor then lays out a line of ASCII by counting it instead of
  /// measuring it, which on a line of megabytes is the difference between
  /// milliseconds and seconds.
  void SetFont(const char* name, int hundredths, bool monospaced);

  /// Delete was pressed, without modifiers. The editor's Delete takes as
  /// many bytes as a lead byte announces, even when they do not follow it,
  /// so a stray lead byte after the caret would take the characters after
  /// it along; with nothing selected, this deletes it alone, like any other
  /// byte shown as a blob. True when it did.
  bool DeleteStrayLeadByte();

  /// The bytes of the selection, in the order and with the line breaks the
  /// editor copies them (a rectangle top to bottom, a break after each row).
  std::string SelectedBytes() const;

  /// The bytes the editor is copying, given a test of whether some bytes
  /// are what it hands over as text: the selection, or the whole lines the
  /// selection touches (copying a line). Nothing when neither passes.
  std::optional<std::string> CopiedBytes(
      const std::function<bool(std::string_view bytes)>& isCopied) const;

  /// The editor is about to insert text pasted or dropped in place of
  /// `bytes`, with every line break made CR LF: the insertion gets `bytes`
  /// back when it comes (KeepPastedBytes). Forgotten by ForgetPaste.
  /// (The paste on its way is no part of the memo's value: a host may
  /// learn of it in a const call.)
  void ExpectPaste(std::string bytes) const;
  void ForgetPaste() const { pastedBytes_.reset(); }

  /// Called for each of the editor's modification notices: keeps the bytes
  /// of a paste (KeepPastedBytes) and notes that a handler's step was undone.
  void EditorModified(int modification, std::intptr_t length);

  /// Puts the bytes of an expected paste in place of the editor's text at
  /// its insert check.
  void KeepPastedBytes(int modification, std::intptr_t length);

  /// Runs `step` once the event that is being handled is done, on the same
  /// thread, unless the memo is gone by then. Each toolkit's.
  virtual void CallSoon(std::function<void()> step) = 0;

  /// Called between the pieces of a script a handler writes into the memo,
  /// where a toolkit may let its windows paint and answer the system
  /// (holding the user's input back) so that a long run never looks dead.
  virtual void KeepAlive() {}

  /// Sets the horizontal scroll bar's span to `width` pixels, once a text
  /// has gone in. A toolkit whose editor pays more for a scroll bar that
  /// appears than for the text may paint the text first.
  virtual void SetScrollWidth(std::intptr_t width);

  /// Pastes the rectangle `bytes` (rows, each followed by a line break) at
  /// the caret as the editor pastes one, as one step to undo: each row at
  /// the caret's column of the next line, short lines padded with spaces,
  /// lines added at the end as needed; the caret stays. The editor's own
  /// rectangle paste takes only text.
  void PasteRectangle(std::string_view bytes);

 private:
  // Puts `bytes` in the editor with nothing on the editor's undo stack (as
  // a handler's step to undo when `step`); when `handedOver` is the bytes'
  // own writable memory, that memory is given back to the system piece by
  // piece as the editor takes it (its content then undefined).
  void Show(std::string_view bytes, bool step, char* handedOver = nullptr);
  // Gives back the text a handler's step replaced, once the editor undid it.
  void GiveBackReplacedText();
  // Lines promise the editor's text, taken when first read.
  void LinesFromEditor();
  // The editor's text replaced: emptied with nothing to undo and no change
  // notices (the old text kept when it is a handler's `step`), then, once
  // all is in, what the longest line needs and the step's mark.
  void BeginText(bool step);
  void EndText(std::size_t longest);

  // The editor as the store Lines pass a rebuilt text on to.
  class EditorStore : public LineStore {
   public:
    explicit EditorStore(ScintillaMemo& memo) : memo_(memo) {}
    void Clear() override;
    void Append(std::string_view text) override;
    void Reserve(std::size_t bytes) override;
    std::string_view Text() const override;

   private:
    ScintillaMemo& memo_;
    std::size_t bytes_ = 0, lines_ = 0;  // passed on since the Clear
    std::size_t reserved_ = 0;           // bytes the last Reserve took room for
    bool linesAllocated_ = false;        // room for the lines was taken since
  };
  bool StrayLeadByteAt(std::intptr_t at) const;

  EditorMessages send_;
  EditorStore store_{*this};
  std::intptr_t events_ = 0;    // the change notices asked for before BeginText
  bool replacing_ = false;      // between BeginText and EndText
  bool step_ = false;           // that replacing is a handler's step to undo
  std::size_t longest_ = 0;     // bytes of the longest line passed on since then
  std::uint64_t shownChanges_;  // Lines.Changes() when the editor and Lines last agreed
  bool edited_ = false;         // the editor changed since then
  bool lineNumbers_ = false;
  std::function<std::string(std::intptr_t)> lineNotes_;
  std::string replacedText_;        // what the last handler's step replaced
  std::uint64_t notedChanges_ = 0;  // Lines.Changes() the notes were given for
  int marginDigits_ = 0;            // digits the margin was last fitted to
  // Bytes of a paste on its way, with the length the editor will insert in
  // their place.
  mutable std::optional<std::string> pastedBytes_;
  mutable std::intptr_t pastedLength_ = 0;
};

}  // namespace cubegen
