#pragma once
// Where the window's own bytes (the title, messages, widget names, the find
// and go-to dialogs' texts) become Qt text and back: they are UTF-8, and Qt
// reads them as such. A byte that is no part of UTF-8 (a Latin-1 file name
// in a message) shows as U+FFFD, as Qt shows such bytes everywhere; a line
// break is a line break. The memos' text never passes here: the editor
// holds bytes. File names are not the window's text: the save dialog hands
// them to Qt's file system as QFile encodes them (tsavedialog.cc), so that
// Qt's listing and the name the dialog returns agree with the system's.

#include <QString>
#include <string>
#include <string_view>

namespace cubegen {

/// The text that shows the UTF-8 `bytes`; a byte that is not UTF-8 shows
/// as U+FFFD.
QString ToQString(std::string_view bytes);

/// The UTF-8 of `text`.
std::string ToBytes(const QString& text);

}  // namespace cubegen
