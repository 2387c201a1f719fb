#pragma once
// ScintillaMemo: what a memo is, written once over the messages of the
// editor component that shows it (Scintilla), whichever window system hosts
// that editor. A toolkit's TMemo creates the editor, hands its message
// function here and routes the editor's events to the calls below.
//
// Lines (a TStrings) are what handlers read and append to. Lines keep no
// copy of what the editor holds: they promise its text, taken when a handler
// first reads them (none of the form's does), and a handler that clears them
// (Go) writes its lines straight into the editor. After a handler the
// editor shows what it left in one update, so a large script costs one
// repaint. That update is one step to undo: Ctrl+Z right after Go gives
// back the text the memo held before it, whole. The editor's undo stack
// holds only a mark for that step, and the memo the text it replaced: the
// stack would otherwise keep a copy of the whole new script as well.
//
// The editor holds bytes as bytes: valid UTF-8 shows as text, any other byte
// as a blob labelled with its value, and the bytes come back exactly as
// given. Text goes in and out only by length-counted byte calls: the
// editor's string calls stop at a NUL or replace invalid bytes. The
// clipboard carries the exact bytes too, under a private format
// (kBytesFormat) beside the plain text that other programs read; each
// toolkit puts them there.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/tstrings.h"
#include "widgets/editor_messages.h"
#include "widgets/form_description.h"
#include "widgets/memo_search.h"

namespace cubegen {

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
  /// undo. Never fails.
  void SetText(std::string_view bytes);

  /// The editor shows Lines, when a handler changed them; Lines hand their
  /// text over to it, so that a script is held once. That is one step to
  /// undo, which gives back the text it replaced (the only step kept: what
  /// was typed before it is no longer undone). The text comes back just
  /// after the editor undid the step (CallSoon): the editor takes no change
  /// while it undoes. Lines then promise the editor's text again.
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
  void NoteEdited();

  /// Fits the line-number margin to the widest number; call when the line
  /// count changed.
  void FitMargin();

  /// Lets the caret blink unless its line is very long; call when the caret
  /// moved or the text changed. Each blink repaints the caret's line, and the
  /// editor walks a line whole to paint any part of it: on a line of
  /// megabytes a blink costs a tenth of a second of processor time, so the
  /// caret stays lit there instead.
  void FitCaretBlink();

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

  /// Called for each of the editor's modification notices: notes that a
  /// handler's step was undone.
  void EditorModified(int modification);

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

 private:
  // Puts `bytes` in the editor with nothing on the editor's undo stack (as
  // a handler's step to undo when `step`); when `handedOver` is the bytes'
  // own writable memory, that memory is given back to the system piece by
  // piece as the editor takes it (its content then undefined).
  void Show(std::string_view bytes, bool step, char* handedOver = nullptr);
  // Gives back the text a handler's step replaced, once the editor undid it.
  void GiveBackReplacedText();
  // Lines promise the editor's text as it is when they are first read, and
  // pass the lines of a handler that clears them on to the editor.
  void BindLines();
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
  std::uint64_t shownChanges_;  // Lines.Changes() when Lines were last bound
  bool edited_ = false;         // the text changed since a handler's lines were shown
  bool lineNumbers_ = false;
  std::function<std::string(std::intptr_t)> lineNotes_;
  std::string replacedText_;        // what the last handler's step replaced
  std::uint64_t notedChanges_ = 0;  // Lines.Changes() the notes were given for
  int marginDigits_ = 0;            // digits the margin was last fitted to
  std::intptr_t blinkPeriod_ = 0;   // the editor's caret period, in ms
};

}  // namespace cubegen
