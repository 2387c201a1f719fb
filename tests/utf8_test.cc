#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace cubegen {
namespace {

TEST(Utf8Test, ReadsTheSequenceAtTheFrontOrNone) {
  struct Case {
    std::string bytes;
    int length;  // 0: the first byte starts no well-formed sequence
    std::uint32_t code;
  };
  const Case cases[] = {
      // Well-formed, of each length, at the edges of each range; only the
      // first sequence is read.
      {std::string(1, '\0'), 1, 0},
      {"\x7F", 1, 0x7F},
      {"ab", 1, 'a'},
      {"\xC2\x80", 2, 0x80},
      {"\xC3\xA9x", 2, 0xE9},
      {"\xDF\xBF", 2, 0x7FF},
      {"\xE0\xA0\x80", 3, 0x800},
      {"\xE2\x82\xAC", 3, 0x20AC},
      {"\xEF\xBF\xBF", 3, 0xFFFF},
      {"\xF0\x90\x80\x80", 4, 0x10000},
      {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      // A byte that cannot lead: a continuation byte, the leads of overlong
      // two-byte forms, and leads past U+10FFFF.
      {"\x80", 0, 0},
      {"\xBF", 0, 0},
      {"\xC0\x80", 0, 0},
      {"\xC1\xBF", 0, 0},
      {"\xF5\x80\x80\x80", 0, 0},
      {"\xFF", 0, 0},
      // Overlong three- and four-byte forms, past U+10FFFF, a surrogate.
      {"\xE0\x9F\xBF", 0, 0},
      {"\xF0\x8F\xBF\xBF", 0, 0},
      {"\xF4\x90\x80\x80", 0, 0},
      {"\xED\xA0\x80", 0, 0},
      {"\xED\xBF\xBF", 0, 0},
      {"\xED\x9F\xBF", 3, 0xD7FF},
      // Cut short, at the end of the bytes or by a byte that continues nothing.
      {"\xC3", 0, 0},
      {"\xE2\x82", 0, 0},
      {"\xF0\x9F\x98", 0, 0},
      {"\xE2\x28\xA1", 0, 0},
      {"\xF0\x9F\x98x", 0, 0},
  };
  for (const Case& c : cases) {
    const Utf8Sequence read = DecodeUtf8(c.bytes);
    EXPECT_EQ(read.length, c.length) << ::testing::PrintToString(c.bytes);
    if (c.length) {
      EXPECT_EQ(static_cast<std::uint32_t>(read.code), c.code) << ::testing::PrintToString(c.bytes);
    }
  }
}

TEST(Utf8Test, SurrogatesAreReadOnlyWhenAllowed) {
  for (const std::string bytes : {"\xED\xA0\x80", "\xED\xBF\xBF"}) {
    EXPECT_EQ(DecodeUtf8(bytes).length, 0) << ::testing::PrintToString(bytes);
    const Utf8Sequence read = DecodeUtf8(bytes, Surrogates::kAllowed);
    EXPECT_EQ(read.length, 3) << ::testing::PrintToString(bytes);
    EXPECT_EQ(static_cast<std::uint32_t>(read.code), bytes[1] == '\xA0' ? 0xD800u : 0xDFFFu);
  }
  // Allowing them lets nothing else through.
  EXPECT_EQ(DecodeUtf8("\xE0\x80\xAF", Surrogates::kAllowed).length, 0);
}

TEST(Utf8Test, WritesEachCodePointInItsOneFormAndReadsItBack) {
  for (const char32_t code : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFDu,
                              0xFFFFu, 0x10000u, 0x1F600u, 0x10FFFFu}) {
    std::string bytes;
    AppendUtf8(bytes, code);
    const std::size_t expected = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    EXPECT_EQ(bytes.size(), expected) << std::hex << static_cast<std::uint32_t>(code);
    const Utf8Sequence read = DecodeUtf8(bytes);
    EXPECT_EQ(read.length, static_cast<int>(expected))
        << std::hex << static_cast<std::uint32_t>(code);
    EXPECT_EQ(static_cast<std::uint32_t>(read.code), static_cast<std::uint32_t>(code));
  }
  std::u16string units;
  AppendUtf16(units, 0xE9);
  AppendUtf16(units, 0x1F600);
  EXPECT_EQ(units, (std::u16string{0xE9, 0xD83D, 0xDE00}));
  EXPECT_EQ(static_cast<std::uint32_t>(CodeOfPair(0xD83D, 0xDE00)), 0x1F600u);
}

}  // namespace
}  // namespace cubegen
