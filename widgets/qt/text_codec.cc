#include "widgets/qt/text_codec.h"

#include "text/utf8.h"

namespace cubegen {

namespace {

constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

// Characters the text widget does not keep as themselves: it makes line or
// paragraph breaks of them (U+FDD0 and U+FDD1 mark frames in its document),
// so their bytes are escaped to come back unchanged.
bool BecomesBreak(char32_t cp) {
  return cp == kLineSeparator || cp == kParagraphSeparator || cp == 0xFDD0 || cp == 0xFDD1;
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
    const auto [length, cp] = DecodeUtf8(
        std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)));
    if (length == 0 || BecomesBreak(cp)) {
      // An invalid lead byte alone is escaped; what follows it is looked at afresh.
      const int escaped = length ? length : 1;
      for (int i = 0; i < escaped; ++i) out += static_cast<char16_t>(kByteEscape + p[i]);
      p += escaped;
      continue;
    }
    AppendUtf16(out, cp);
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
    } else if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(out, CodeOfPair(c, text[i + 1]));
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
