#include "platform/text_codec.h"

namespace cubegen {

namespace {

constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `p` (a byte of 0x80 or more),
// or 0 when it is not one: overlong forms, surrogates and code points past
// U+10FFFF are invalid, so each code point has exactly one valid form.
int ValidSequenceLength(const unsigned char* p, const unsigned char* end) {
  const unsigned char lead = *p;
  int length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // below: overlong
    if (lead == 0xED) high = 0x9F;  // above: a surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // below: overlong
    if (lead == 0xF4) high = 0x8F;  // above: past U+10FFFF
  } else {
    return 0;
  }
  if (end - p < length) return 0;
  if (p[1] < low || p[1] > high) return 0;
  for (int i = 2; i < length; ++i) {
    if (!IsContinuation(p[i])) return 0;
  }
  return length;
}

char32_t DecodeSequence(const unsigned char* p, int length) {
  static constexpr unsigned char kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t cp = p[0] & kLeadMask[length];
  for (int i = 1; i < length; ++i) cp = (cp << 6) | (p[i] & 0x3F);
  return cp;
}

// Characters the text widget does not keep as themselves: it makes line or
// paragraph breaks of them (U+FDD0 and U+FDD1 mark frames in its document),
// so their bytes are escaped to come back unchanged.
bool BecomesBreak(char32_t cp) {
  return cp == kLineSeparator || cp == kParagraphSeparator || cp == 0xFDD0 || cp == 0xFDD1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u16string DecodeBytes(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p != end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      if (b == '\r' && end - p >= 2 && p[1] == '\n') {
        out += u'\n';
        p += 2;
      } else {
        const bool keep = b != '\0' && b != '\r' && b != '\n';
        out += keep ? char16_t{b} : static_cast<char16_t>(kByteEscape + b);
        ++p;
      }
      continue;
    }
    const int length = ValidSequenceLength(p, end);
    const char32_t cp = length ? DecodeSequence(p, length) : 0;
    if (length == 0 || BecomesBreak(cp)) {
      // An invalid lead byte alone is escaped; what follows it is looked at afresh.
      const int escaped = length ? length : 1;
      for (int i = 0; i < escaped; ++i) out += static_cast<char16_t>(kByteEscape + p[i]);
      p += escaped;
      continue;
    }
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
    p += length;
  }
  return out;
}

std::string EncodeText(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n' || c == kLineSeparator || c == kParagraphSeparator) {
      if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      out += "\r\n";
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 &&
               text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (c >= kByteEscape && c <= kByteEscape + 0xFF) {
      out += static_cast<char>(c - kByteEscape);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);  // a stray half of a pair has no UTF-8 form
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

}  // namespace cubegen
