#pragma once
// UTF-8, read and written in one place for every caller: the Windows names,
// the memo's check for a stray lead byte, the text Ctrl+F proposes and the
// title's first letter.

#include <string>
#include <string_view>

namespace cubegen {

/// Whether the three-byte forms of U+D800..U+DFFF count as well-formed.
/// Windows file names may hold a lone surrogate, so their UTF-8 form keeps
/// one; text never does.
enum class Surrogates { kRefused, kAllowed };

/// A sequence read from the front of some bytes: its length in bytes (0 when
/// the first byte starts no well-formed sequence) and the code point.
struct Utf8Sequence {
  int length = 0;
  char32_t code = 0;
};

/// Reads the sequence at the front of `bytes` (not empty). Overlong forms,
/// code points past U+10FFFF, a sequence cut short and, unless allowed,
/// surrogates are not well-formed: each code point has exactly one form.
/// The caller decides what an ill-formed first byte becomes and reads on
/// from the byte after it.
Utf8Sequence DecodeUtf8(std::string_view bytes, Surrogates surrogates = Surrogates::kRefused);

/// Appends the UTF-8 form of `code` (at most U+10FFFF) to `out`; a surrogate
/// gets its three-byte form.
void AppendUtf8(std::string& out, char32_t code);

/// The code point of the UTF-16 pair `high`, `low`.
inline char32_t CodeOfPair(char16_t high, char16_t low) {
  return 0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{low} - 0xDC00);
}

inline bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

/// Appends `code` to `out` as UTF-16: one unit, or a pair past U+FFFF.
void AppendUtf16(std::u16string& out, char32_t code);

}  // namespace cubegen
