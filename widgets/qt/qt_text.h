#pragma once
// The one place where bytes become Qt text and back, through the codec, so
// that any bytes passed through Qt as text come back unchanged. The memos'
// text never passes here: the editor holds bytes.

#include <QString>
#include <string>
#include <string_view>

namespace cubegen {

/// The text that shows `bytes` (valid UTF-8 as characters, other bytes as escapes).
QString ToQString(std::string_view bytes);

/// The bytes of `text`; ToBytes(ToQString(b)) == b for any bytes b.
std::string ToBytes(const QString& text);

}  // namespace cubegen
