/*
 * Walks the input one sequence or surrogate pair at a time and writes it in the other encoding
 * with the helpers of text/utf8.h, stepping over a single byte where nothing decodes.
 */
#include "text/utf16.h"

#include "text/utf8.h"

namespace cubegen {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

}  // namespace

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const auto [length, code] = DecodeUtf8(utf8, Surrogates::kAllowed);
    if (length == 0) {
      out += kReplacement;
      utf8.remove_prefix(1);  // the bytes after the lead are read again on their own
      continue;
    }
    AppendUtf16(out, code);
    utf8.remove_prefix(length);
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      AppendUtf8(out, CodeOfPair(unit, utf16[i + 1]));
      ++i;
    } else {
      // A surrogate without its partner, also a high one that ends the text, lands here: 0xD800
      // becomes ED A0 80.
      AppendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace cubegen
