/*
 * Turns code points into UTF-8 or UTF-16 and reads them back from UTF-8. The decoder lets the lead
 * byte fix the length and the range of the second byte, then gathers six bits from each byte that
 * follows. The append functions pick a form by the size of the code point alone. No state is kept
 * between calls, so a caller advances by the returned length.
 */
#include "text/utf8.h"

namespace cubegen {

Utf8Sequence DecodeUtf8(std::string_view bytes, Surrogates surrogates) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char lead = p[0];
  if (lead < 0x80) return {1, lead};
  // The second byte's range rules out overlong forms, code points past
  // U+10FFFF and (when refused) surrogates; the others are plain
  // continuation bytes.
  int length;
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 are left out because they could only start two-byte forms of values below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED && surrogates == Surrogates::kRefused) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {};
  }
  // Must come before p[1] is read, since the lead may be the last byte.
  if (bytes.size() < static_cast<std::size_t>(length)) return {};
  if (p[1] < low || p[1] > high) return {};
  static constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  // For E2 80 A8 the code grows from 0x2 to 0x80 to 0x2028.
  char32_t code = lead & kLeadBits[length];
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return {};
    code = (code << 6) | (p[i] & 0x3F);
  }
  return {length, code};
}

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

void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
  } else {
    // U+1F600 leaves 0xF600 after the subtraction, giving the pair D83D DE00.
    out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  }
}

}  // namespace cubegen
