#pragma once
// Bytes <-> text for what the window hands to Qt as text and may get back
// (the title, messages, the names of its widgets). Qt holds UTF-16 text, so
// every byte string needs a text form that comes back as the same bytes.
// Valid UTF-8 is shown as the characters it encodes; every other byte b
// becomes the lone low surrogate U+DC00 + b, a code unit that valid UTF-8
// never yields, so the mapping stays one-to-one.

#include <string>
#include <string_view>

namespace cubegen {

/// First code unit of the escapes: byte b is kept as kByteEscape + b.
inline constexpr char16_t kByteEscape = 0xDC00;

/// The text form of `bytes`: CR LF becomes "\n"; valid UTF-8 becomes its
/// characters, except those the text widget would turn into line or
/// paragraph breaks (NUL, a lone CR or LF, U+2028, U+2029, U+FDD0, U+FDD1),
/// whose bytes are escaped one by one like any invalid byte. Never fails.
std::u16string DecodeBytes(std::string_view bytes);

/// The bytes of `text`: "\n", "\r", "\r\n", U+2028 and U+2029 each become
/// CR LF; an escape U+DC00..U+DCFF becomes its byte; any other character
/// becomes its UTF-8 (a stray surrogate U+FFFD's). EncodeText(DecodeBytes(b))
/// == b for every byte string b. Never fails.
std::string EncodeText(std::u16string_view text);

}  // namespace cubegen
