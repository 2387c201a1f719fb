#pragma once
// Where the window's own bytes (the title, messages, widget names) become Qt
// text and back, through the codec, so that any bytes passed through Qt as
// text come back unchanged. The memos' text never passes here: the editor
// holds bytes. File names are not the window's text: the save dialog hands
// them to Qt's file system as QFile encodes them (tsavedialog.cc), so that
// Qt's listing and the name the dialog returns agree with the system's.

#include <QString>
#include <string>
#include <string_view>

namespace cubegen {

/// The text that shows `bytes` (valid UTF-8 as characters, other bytes as escapes).
QString ToQString(std::string_view bytes);

/// The bytes of `text`; ToBytes(ToQString(b)) == b for any bytes b.
std::string ToBytes(const QString& text);

}  // namespace cubegen
