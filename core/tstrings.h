#pragma once
// TStrings: the line list behind a memo. It holds its lines as one text,
// every line followed by CR LF, so the text is ready to show or save without
// a copy and appending a line costs one append to that text.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/line_sink.h"
#include "core/line_store.h"

namespace cubegen {

class InputFile;

class TStrings : public LineSink {
 public:
  /// The most bytes a list's text may hold. Far above any real script (a
  /// full script from large templates is a few MB) and far below the
  /// machine's memory, so a runaway template fails cleanly instead of
  /// exhausting memory.
  static constexpr std::size_t kMemoCapacity = std::size_t{256} << 20;  // 256 MiB

  explicit TStrings(std::size_t capacity = kMemoCapacity) : capacity_(capacity) {}

  /// The most bytes of text the list takes.
  std::size_t Capacity() const { return capacity_; }

  /// Removes every line (and any text SetTextLater promised).
  void Clear();

  /// Takes room for `bytes` more of text, within the capacity, so that the
  /// lines appended next go in without the text being moved.
  void Reserve(std::size_t bytes) override;

  /// Appends one line, which must hold no CR or LF. Raises EOutOfCapacity
  /// when the text would pass the capacity; the list is then unchanged.
  void Add(std::string_view line) override;

  /// Appends `text`, which is already in the list's own form: whole lines,
  /// each followed by CR LF, and no other CR or LF. Raises EOutOfCapacity as
  /// Add. Costs one copy of the text, nothing per line.
  void AddText(std::string_view text) override;

  /// Every line followed by CR LF, the last one included.
  const std::string& Text() const {
    StopPassing();
    TakeLaterText();
    return text_;
  }

  /// Hands over the text, as Text() gives it, without a copy; the list is
  /// then empty.
  std::string ReleaseText();

  /// A number that changes whenever the lines may have changed (every
  /// Clear, Add, AddText, ReleaseText, SetText or LoadFrom that gets that
  /// far), so a holder can tell a changed list from an untouched one without
  /// keeping a copy of its text.
  std::uint64_t Changes() const { return changes_; }

  /// Replaces the lines with those of `bytes` by the reading rule: the text
  /// ends at the first NUL; CR LF, a lone CR and a lone LF are each one line
  /// break; no empty line follows a final break; nothing else is converted.
  /// Raises EOutOfCapacity (the list then unchanged) when the lines would
  /// pass the capacity.
  void SetText(std::string_view bytes);

  /// Replaces the lines with those of the bytes `source` gives, as SetText
  /// does, but only once the list is next read or added to: a holder that
  /// shows the same text elsewhere (a memo's editor) need not keep a second
  /// copy of it that no one may read. `source` gives the holder's text as it
  /// is then; Clear, SetText and LoadFrom drop it uncalled. Taking the text
  /// does not count as a change; it raises what SetText raises, the list
  /// then holding no lines.
  void SetTextLater(std::function<std::string_view()> source);

  /// Arms the list for a handler that rebuilds it: from the next Clear on,
  /// the lines added are passed on to `store` (cleared then too) in pieces
  /// of whole lines instead of being kept, up to EndPassing. Any other use
  /// meanwhile (a read, SetText, LoadFrom, ReleaseText, SetTextLater) first
  /// ends the passing, and a read takes the lines back from the store.
  /// The capacity holds for all the lines, passed on or not.
  void PassOnAfterClear(LineStore* store);

  /// Disarms the list, passing on what it still holds. True when the store
  /// then holds exactly the list's lines (every change since the Clear was
  /// passed on): the list itself is then empty, and its holder decides how
  /// the lines come back (SetTextLater). False when nothing was passed on.
  bool EndPassing();

  /// Replaces the lines with those of the bytes read from `file`, by the
  /// same rule as SetText, reading no further than a NUL; a list loaded
  /// again and again reuses its memory. Raises what the
  /// file raises, or EOutOfCapacity as soon as the lines would pass the
  /// capacity; the list is then unchanged.
  void LoadFrom(InputFile& file);

 private:
  // Puts the text of `loaded` in place of this list's, keeping the memory
  // of the replaced text as the spare when it is small.
  void TakeText(TStrings& loaded);

  class Splitter;

  // Takes the text SetTextLater promised, if any.
  void TakeLaterText() const;

  // Empties the list without passing anything on.
  void ClearText();
  // Passes the text on once it is a piece's worth (`all`: whatever there is).
  void PassOn(bool all) const;
  // Ends a passing that some other use of the list interrupts: the list
  // promises itself the store's text, as SetTextLater does.
  void StopPassing() const;

  std::size_t capacity_;
  // Taken by the first read (which may be const).
  mutable std::string text_;
  mutable std::function<std::string_view()> later_;
  // The memory of the text a load last replaced, kept for the next load when
  // it is small (a template's, not a script's): the staging list reads 4.s
  // once for every cube, and memory given back to the system costs a page
  // fault per page when it is taken again.
  std::string spare_;
  std::uint64_t changes_ = 0;
  mutable LineStore* armed_ = nullptr;  // passes on from the next Clear
  mutable LineStore* store_ = nullptr;  // passing on now
  mutable std::size_t passed_ = 0;      // bytes passed on since that Clear
};

}  // namespace cubegen
