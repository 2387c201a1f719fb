#include <gtest/gtest.h>

#include <random>
#include <string>

#include "widgets/qt/text_codec.h"

namespace cubegen {
namespace {

// Escape of byte b, written out so the expectations do not lean on the constant.
constexpr char16_t E(unsigned b) { return static_cast<char16_t>(0xDC00 + b); }

TEST(CodecTest, DecodesBytesToText) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"", u""},
      {"Memo1\r\n", u"Memo1\n"},
      {"a\tb ", u"a\tb "},
      // Breaks other than CR LF stay bytes: the widget would make breaks of them.
      {"a\rb\nc", {u'a', E(0x0D), u'b', E(0x0A), u'c'}},
      {"\r\r\n\n", {E(0x0D), u'\n', E(0x0A)}},
      {std::string("a\0b", 3), {u'a', E(0x00), u'b'}},
      // Valid UTF-8 of 2, 3 and 4 bytes; a leading byte-order mark is a character.
      {"\xC3\xA9", u"\u00E9"},
      {"\xEF\xBB\xBFx", u"\uFEFFx"},
      {"\xC2\xA0", u"\u00A0"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      // Characters the widget turns into breaks are escaped byte by byte.
      {"\xE2\x80\xA8", {E(0xE2), E(0x80), E(0xA8)}},
      {"\xE2\x80\xA9", {E(0xE2), E(0x80), E(0xA9)}},
      {"\xEF\xB7\x90\xEF\xB7\x91", {E(0xEF), E(0xB7), E(0x90), E(0xEF), E(0xB7), E(0x91)}},
      {"\xEF\xB7\x92", u"\uFDD2"},
      // Invalid UTF-8: lone bytes, overlongs, surrogates, past U+10FFFF, cut short.
      {"\x80", {E(0x80)}},
      {"\xFF\xFE", {E(0xFF), E(0xFE)}},
      {"\xC0\xAF", {E(0xC0), E(0xAF)}},
      {"\xE0\x80\xAF", {E(0xE0), E(0x80), E(0xAF)}},
      {"\xED\xB2\x80", {E(0xED), E(0xB2), E(0x80)}},
      {"\xF4\x90\x80\x80", {E(0xF4), E(0x90), E(0x80), E(0x80)}},
      {"\xE2\x82", {E(0xE2), E(0x82)}},
      {"\xE2\x82x\xC3\xA9", {E(0xE2), E(0x82), u'x', u'\u00E9'}},
      // Latin-1 text (the usual 8-bit template) keeps every byte.
      {"caf\xE9\r\n", {u'c', u'a', u'f', E(0xE9), u'\n'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeBytes(c.bytes), c.text) << ::testing::PrintToString(c.bytes);
  }
}

TEST(CodecTest, EncodesTextToBytes) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"", ""},
      // Every kind of break the widget or the user may produce is CR LF.
      {u"a\nb", "a\r\nb"},
      {u"a\u2029b\u2028c", "a\r\nb\r\nc"},
      {u"a\r\nb\rc", "a\r\nb\r\nc"},
      {u"\u00E9\u20AC\U0001F600", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {{E(0x00), E(0x41), E(0xFF)}, std::string("\0A\xFF", 3)},
      // Halves of pairs that stand alone and are no escape have no UTF-8 form.
      {{u'a', 0xD800, u'b', 0xDD00},
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeText(c.text), c.bytes) << ::testing::PrintToString(c.bytes);
  }
}

TEST(CodecTest, EveryPairOfBytesComesBack) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string bytes{static_cast<char>(a), static_cast<char>(b)};
      ASSERT_EQ(EncodeText(DecodeBytes(bytes)), bytes) << a << " " << b;
    }
  }
}

TEST(CodecTest, RandomBytesComeBack) {
  std::mt19937 random(20240611);
  // Bytes drawn mostly from the ones that make UTF-8 and breaks, so that
  // valid, cut and invalid sequences all occur often.
  const std::string pool = "\r\n\xC3\xA9\xE2\x80\xA8\xA9\xEF\xB7\x90\x91\xF0\x9F\xF4\x8F\xED\xA0";
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(random() % 40, '\0');
    for (char& b : bytes) {
      b = random() % 2 ? pool[random() % pool.size()] : static_cast<char>(random() % 256);
    }
    ASSERT_EQ(EncodeText(DecodeBytes(bytes)), bytes) << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace cubegen
