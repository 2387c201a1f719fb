/*
 * Converts text between UTF-8 and UTF-16, one code point at a time, keeping no state between
 * calls. Neither direction reports malformed input to its caller. Decoding UTF-8 puts U+FFFD where
 * a byte starts no acceptable sequence and resumes at the next byte, while encoding joins
 * surrogate pairs before writing bytes.
 */
#include "platform/utf16.h"

namespace cubegen {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The length of the sequence a lead byte starts and the smallest code
    // point it may carry (a longer form than needed is not well-formed).
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, least = 0x10000;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
    // starts as 2, then grows to 0x82 and 0x20AC.
    char32_t code = length == 0 ? 0 : lead & (0x7F >> length);
    std::size_t taken = 1;
    while (taken < length && i + taken < utf8.size() &&
           IsContinuation(static_cast<unsigned char>(utf8[i + taken]))) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
      ++taken;
    }
    // The range checks need the whole code point: E0 80 80 gives 0, below 0x800, and F4 90 80 80
    // gives 0x110000.
    if (length == 0 || taken < length || code < least || code > 0x10FFFF) {
      out += kReplacement;
      ++i;  // the bytes after the lead are read again on their own
      continue;
    }
    if (code < 0x10000) {
      out += static_cast<char16_t>(code);
    } else {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 | (code >> 10));
      out += static_cast<char16_t>(0xDC00 | (code & 0x3FF));
    }
    i += length;
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string out;
  // Only a starting size, since one unit can take three bytes.
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace cubegen
