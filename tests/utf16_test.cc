#include "text/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace cubegen {
namespace {

constexpr char16_t kBad = 0xFFFD;

TEST(Utf16Test, ConvertsWellFormedTextBothWays) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"C:\\cubegen\\1.s", u"C:\\cubegen\\1.s"},
      {"\xC3\xA9", u"\u00E9"},                        // two bytes
      {"\xE7\xAB\x8B\xE6\x96\xB9", u"\u7ACB\u65B9"},  // three bytes each
      {"\xEF\xBF\xBD", u"\uFFFD"},
      {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},  // four bytes: a surrogate pair
      {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},  // the last code point
      // A lone surrogate, which a Windows file name may hold, as three bytes.
      {"a\xED\xA0\x80", {u'a', 0xD800}},
      {"\xED\xBF\xBF"
       "b",
       {0xDFFF, u'b'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(Utf16Test, EveryByteOutsideAWellFormedSequenceBecomesAReplacement) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"\x80", {kBad}},
      {"a\xFF"
       "b",
       {u'a', kBad, u'b'}},
      {"\xC3", {kBad}},  // cut short at the end
      {"\xE2\x82"
       "a",
       {kBad, kBad, u'a'}},                            // cut short before an ASCII byte
      {"\xC0\xAF", {kBad, kBad}},                      // "/" in two bytes: too long a form
      {"\xE0\x80\xAF", {kBad, kBad, kBad}},            // and in three
      {"\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},  // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", {kBad, kBad, kBad, kBad, kBad}},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
}

TEST(Utf16Test, AnyUtf16NameSurvivesTheRoundTrip) {
  // Pairs, lone high and low surrogates, a low before a high, at either end.
  const std::u16string names[] = {
      {0xDC00},
      {0xD800, 0xD800, 0xDC00},
      {0xDC00, 0xD800},
      {u'x', 0xDBFF},
      {0xD83D, 0xDE00, 0xDFFF, u'y', 0xFFFF, 0x0001},
  };
  for (const std::u16string& name : names) EXPECT_EQ(Utf16FromUtf8(Utf8FromUtf16(name)), name);
}

}  // namespace
}  // namespace cubegen
