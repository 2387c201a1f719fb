#pragma once
// The clipboard's exact bytes on Qt. The editor hands Qt's clipboard only
// text (its bytes read as UTF-8, invalid ones replaced) and pastes or drops
// only text; a memo puts its bytes beside that text under
// ScintillaMemo::kBytesFormat, and puts them back in the text's place when
// they come back.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "widgets/editor_messages.h"

namespace cubegen {

/// The bytes behind `copied`, the text the editor of `send` is putting on
/// the clipboard, given `selected`, the selection's bytes: those, or the
/// whole lines the selection touches (copying a line), whichever reads as
/// that text. Nothing when neither does.
std::optional<std::string> CopiedBytes(const EditorMessages& send, const std::string& selected,
                                       const QString& copied);

/// Puts `bytes` in place of the selection as one step to undo, the caret
/// after them, scrolled into view.
void PasteBytes(const EditorMessages& send, std::string_view bytes);

/// Pastes the rectangle `bytes` (rows, each followed by a line break) at
/// the caret as the editor pastes one, as one step to undo: each row at
/// the caret's column of the next line, short lines padded with spaces,
/// lines added at the end as needed; the caret stays. The editor's own
/// rectangle paste takes only text.
void PasteRectangle(const EditorMessages& send, std::string_view bytes);

/// The bytes of a drop on its way: the editor inserts the dropped text, of
/// the bytes' length once its line breaks are CR LF, and the bytes take
/// its place at the editor's insert check.
class PasteOnItsWay {
 public:
  void Expect(std::string bytes);
  void Forget() { bytes_.reset(); }

  /// Called for each of the editor's modification notices.
  void Keep(const EditorMessages& send, int modification, std::intptr_t length);

 private:
  std::optional<std::string> bytes_;
  std::intptr_t length_ = 0;  // what the editor inserts in their place
};

}  // namespace cubegen
