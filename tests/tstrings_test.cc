#include "core/tstrings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/input_file.h"
#include "generator/template_file.h"
#include "test_util.h"

namespace cubegen {
namespace {

using testing::Block;
namespace fs = std::filesystem;

struct ReadingCase {
  std::string bytes;
  std::string lines;  // each line followed by "\n"
};

TEST(TStringsTest, ReadingRule) {
  using namespace std::string_literals;
  const ReadingCase cases[] = {
      {"", ""},
      {"\r\n", "\n"},
      {"\n\n", "\n\n"},
      {"a", "a\n"},
      {"a\r\n", "a\n"},
      {"a\r\nb", "a\nb\n"},
      {"a\r\n\r\n", "a\n\n"},
      {"a\rb\nc\r\nd", "a\nb\nc\nd\n"},
      {"a\r\r\nb", "a\n\nb\n"},  // CR CR LF: two breaks
      {"a\n\rb", "a\n\nb\n"},    // LF CR: two breaks
      {"\r", "\n"},
      {"\r\r", "\n\n"},
      {"x\0y\nz"s, "x\n"},  // the text ends at the first NUL
      {"\0abc"s, ""},
      {"a\r\0\nb"s, "a\n"},                    // a NUL right after CR: the CR is the last break
      {" \tb \t\r\n", " \tb \t\n"},            // tabs and spaces stay
      {"\xEF\xBB\xBFhi", "\xEF\xBB\xBFhi\n"},  // a byte-order mark is ordinary text
      {"\xFF\x80\x01", "\xFF\x80\x01\n"},
  };
  for (const ReadingCase& c : cases) {
    TStrings list;
    list.SetText(c.bytes);
    EXPECT_EQ(Block(list), c.lines) << "bytes: " << ::testing::PrintToString(c.bytes);
  }
}

TEST(TStringsTest, TextIsEveryLineFollowedByCrLf) {
  TStrings list;
  EXPECT_EQ(list.Text(), "");
  list.Add("one");
  list.Add("");
  list.Add("three");
  EXPECT_EQ(list.Text(), "one\r\n\r\nthree\r\n");

  TStrings other;
  other.SetText("x\ny");
  list.AddText(other.Text());
  EXPECT_EQ(list.Text(), "one\r\n\r\nthree\r\nx\r\ny\r\n");
  list.AddText("\r\nlast\r\n");
  EXPECT_EQ(list.Text(), "one\r\n\r\nthree\r\nx\r\ny\r\n\r\nlast\r\n");

  // A list read anew forgets the lines it had.
  list.SetText("a\nb");
  EXPECT_EQ(list.Text(), "a\r\nb\r\n");

  list.Clear();
  EXPECT_EQ(list.Text(), "");
}

TEST(TStringsTest, LongLinesAreKeptWhole) {
  const std::string line(5000, 'q');
  TStrings list;
  list.SetText(line + "\r\nend");
  EXPECT_EQ(list.Text(), line + "\r\nend\r\n");
}

TEST(TStringsTest, LargeListsKeepEveryLineAsTheyGrow) {
  // Some 6 MB line by line, well past the sizes at which the text moves to
  // larger buffers; lines of varying length.
  TStrings list;
  std::vector<std::string> lines;
  std::string expected;
  for (int i = 0; expected.size() < (std::size_t{6} << 20); ++i) {
    lines.push_back(std::to_string(i) + std::string(i % 50, 'x'));
    list.Add(lines.back());
    expected += lines.back() + "\r\n";
  }
  EXPECT_TRUE(list.Text() == expected) << "text of " << list.Text().size() << " bytes differs";

  // Whole lists appended at once, and the same lines read with lone LFs.
  TStrings twice;
  twice.AddText(list.Text());
  twice.AddText(list.Text());
  EXPECT_TRUE(twice.Text() == expected + expected);
  std::string lf;
  for (const std::string& line : lines) lf += line + "\n";
  TStrings read;
  read.SetText(lf);
  EXPECT_TRUE(read.Text() == expected);
}

TEST(TStringsTest, CapacityIsEnforcedWithoutChangingTheList) {
  TStrings list(10);
  list.Add("1234");  // 6 bytes with CR LF
  EXPECT_THROW(list.Add("12345"), EOutOfCapacity);
  list.Add("12");  // exactly 10
  EXPECT_EQ(list.Text(), "1234\r\n12\r\n");

  EXPECT_THROW(list.AddText("a\r\n"), EOutOfCapacity);
  EXPECT_EQ(list.Text(), "1234\r\n12\r\n");

  TStrings staging(8);
  staging.SetText("old");
  // A last line without a break still costs its CR LF.
  EXPECT_THROW(staging.SetText("1234567"), EOutOfCapacity);
  EXPECT_THROW(staging.SetText("\n\n\n\n\n"), EOutOfCapacity);
  EXPECT_EQ(staging.Text(), "old\r\n");
  staging.SetText("123456");
  EXPECT_EQ(staging.Text(), "123456\r\n");
  try {
    staging.SetText(std::string(100, 'x'));
    FAIL() << "no error";
  } catch (const EOutOfCapacity& e) {
    EXPECT_STREQ(e.what(), "Text exceeds memo capacity");
  }
}

// Lone line breaks each become CR LF, doubling the text: past a small
// capacity they must fail at once, not copy the growing text once per break.
TEST(TStringsTest, LoneBreaksPastTheCapacityFailAtOnce) {
  testing::Watchdog watchdog(20);
  constexpr std::size_t kCapacity = std::size_t{64} << 10;
  for (const char brk : {'\n', '\r'}) {
    const std::string breaks(std::size_t{16} << 20, brk);
    TStrings list(kCapacity);
    list.SetText("kept");
    StringInputFile file(breaks, breaks.size());  // all of it in one read
    EXPECT_THROW(list.LoadFrom(file), EOutOfCapacity);
    EXPECT_THROW(list.SetText(breaks), EOutOfCapacity);
    EXPECT_EQ(list.Text(), "kept\r\n");
  }
}

TEST(TStringsTest, LoadReadsInPiecesOfAnySize) {
  // Every break kind, a CR LF pair and a NUL land across two reads for some
  // piece size.
  const std::string bytes = std::string("a\r\nb\rc\nd\r\r\ne\n\rf") + '\0' + "gone\n";
  for (std::size_t piece = 1; piece <= 8; ++piece) {
    TStrings list;
    StringInputFile file(bytes, piece);
    list.LoadFrom(file);
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\nf\r\n") << piece;
  }
}

// A Go appends a script of tens of MB: room reserved for it keeps the text
// from being moved on the way.
TEST(TStringsTest, ReservedRoomKeepsTheTextInPlaceWithinTheCapacity) {
  const std::string bytes(100000, 'x');
  TStrings script;
  script.Reserve(3 * bytes.size() + 9);
  const char* start = script.Text().data();
  for (int i = 0; i < 3; ++i) script.Add(bytes);
  EXPECT_EQ(script.Text().data(), start);
  // Room past the capacity is only room up to it.
  TStrings small(10);
  small.Reserve(1000);
  EXPECT_THROW(small.Add(std::string(9, 'y')), EOutOfCapacity);
}

TEST(TStringsTest, ChangesCountEveryChangeAndNoRead) {
  TStrings list(16);
  StringInputFile file("f\n", 2);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"Add", [&] { list.Add("a"); }},
      {"Add of an empty line", [&] { list.Add(""); }},
      {"AddText", [&] { list.AddText("t\r\n"); }},
      {"ReleaseText", [&] { (void)list.ReleaseText(); }},
      {"Clear", [&] { list.Clear(); }},
      {"Clear of an empty list", [&] { list.Clear(); }},
      {"SetText", [&] { list.SetText("s"); }},
      {"SetText of the same text", [&] { list.SetText("s"); }},
      {"LoadFrom", [&] { list.LoadFrom(file); }},
  };
  for (const auto& [what, change] : changes) {
    const std::uint64_t before = list.Changes();
    change();
    EXPECT_NE(list.Changes(), before) << what;
  }

  // Reading, and a change refused for capacity, leave the count alone.
  const std::uint64_t before = list.Changes();
  (void)list.Text();
  EXPECT_THROW(list.Add(std::string(20, 'x')), EOutOfCapacity);
  EXPECT_THROW(list.SetText(std::string(20, 'x')), EOutOfCapacity);
  EXPECT_EQ(list.Changes(), before);
  EXPECT_EQ(list.Text(), "f\r\n");
}

// Lines promised by SetTextLater are taken by the reading rule at the first
// read or addition, once, without counting as a change; replacing them
// first never asks for them.
TEST(TStringsTest, TextPromisedIsTakenAtTheFirstUseOnly) {
  struct Case {
    const char* what;
    std::function<void(TStrings&)> use;
    std::string text;  // afterwards
    int asked;         // times the source was asked
    bool changes;      // whether the use counts as a change
  };
  const Case cases[] = {
      {"Text", [](TStrings& l) { EXPECT_EQ(l.Text(), "a\r\nb\r\nc\r\n"); }, "a\r\nb\r\nc\r\n", 1,
       false},
      {"Add", [](TStrings& l) { l.Add("d"); }, "a\r\nb\r\nc\r\nd\r\n", 1, true},
      {"AddText", [](TStrings& l) { l.AddText("d\r\n"); }, "a\r\nb\r\nc\r\nd\r\n", 1, true},
      {"ReleaseText", [](TStrings& l) { EXPECT_EQ(l.ReleaseText(), "a\r\nb\r\nc\r\n"); }, "", 1,
       true},
      {"Clear", [](TStrings& l) { l.Clear(); }, "", 0, true},
      {"SetText", [](TStrings& l) { l.SetText("x"); }, "x\r\n", 0, true},
  };
  for (const Case& c : cases) {
    TStrings list;
    list.Add("old");
    int asked = 0;
    const std::uint64_t before = list.Changes();
    list.SetTextLater([&] {
      ++asked;
      return std::string_view("a\rb\nc\0not read", 16);
    });
    const std::uint64_t promised = list.Changes();
    EXPECT_NE(promised, before) << c.what;
    c.use(list);
    EXPECT_EQ(list.Text(), c.text) << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
    EXPECT_EQ(list.Changes() != promised, c.changes) << c.what;
  }
  // Too large for the list when taken: the list holds no lines.
  TStrings small(8);
  small.SetTextLater([] { return std::string_view("0123456789"); });
  EXPECT_THROW((void)small.Text(), EOutOfCapacity);
  EXPECT_EQ(small.Text(), "");
}

// A store that keeps what it is given, and counts the calls.
class RecordingStore : public LineStore {
 public:
  void Clear() override {
    text.clear();
    ++clears;
  }
  void Append(std::string_view piece) override {
    text += piece;
    ++appends;
  }
  void Reserve(std::size_t bytes) override { reserved = bytes; }
  std::string_view Text() const override { return text; }

  std::string text;
  int clears = 0, appends = 0;
  std::size_t reserved = 0;
};

TEST(TStringsTest, ArmedListsPassTheirLinesOnFromAClear) {
  const std::string big(5 << 20, 'x');  // more than one piece
  {
    SCOPED_TRACE("rebuilt: everything in the store, nothing kept");
    TStrings list;
    list.Add("old");
    RecordingStore store;
    list.PassOnAfterClear(&store);
    list.Clear();
    list.Reserve(100);
    list.Add(big);
    list.AddText("a\r\n");
    EXPECT_EQ(store.appends, 1);  // the big line; "a" waits for more
    EXPECT_EQ(store.reserved, 100u);
    EXPECT_TRUE(list.EndPassing());
    EXPECT_EQ(store.text, big + "\r\na\r\n");
    EXPECT_EQ(store.clears, 1);
    EXPECT_EQ(list.Text(), "");
  }
  {
    SCOPED_TRACE("read on the way: the lines come back from the store");
    TStrings list;
    RecordingStore store;
    list.PassOnAfterClear(&store);
    list.Clear();
    list.Add(big);
    list.Add("a");
    EXPECT_EQ(list.Text(), big + "\r\na\r\n");
    list.Add("b");
    EXPECT_FALSE(list.EndPassing());
    EXPECT_EQ(list.Text(), big + "\r\na\r\nb\r\n");
  }
  {
    SCOPED_TRACE("no Clear: nothing passed on, the store untouched");
    TStrings list;
    list.Add("old");
    RecordingStore store;
    list.PassOnAfterClear(&store);
    list.SetText("new");
    list.Clear();  // disarmed by the SetText
    list.Add("x");
    EXPECT_FALSE(list.EndPassing());
    EXPECT_EQ(list.Text(), "x\r\n");
    EXPECT_EQ(store.clears + store.appends, 0);
  }
  {
    SCOPED_TRACE("the capacity counts what was passed on");
    TStrings list(big.size() + 10);
    RecordingStore store;
    list.PassOnAfterClear(&store);
    list.Clear();
    list.Add(big);
    ASSERT_EQ(store.appends, 1);
    EXPECT_THROW(list.Add("123456789"), EOutOfCapacity);
    list.Add("1234");
    EXPECT_TRUE(list.EndPassing());
    EXPECT_EQ(store.text, big + "\r\n1234\r\n");
  }
}

class TStringsFileTest : public testing::TempDirTest {
 protected:
  // Writes the file `name` and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) {
    testing::WriteBytes(Path(name), bytes);
    return Path(name);
  }
};

TEST_F(TStringsFileTest, LoadSplitsAcrossReadChunks) {
  // Breaks, a CR LF pair and a NUL straddling the 64 KiB read boundary.
  std::string bytes(65535, 'a');
  bytes += "\r\nb\r";
  bytes += std::string(65536 - 4, 'c');
  bytes += "\r";  // last byte of the second chunk
  bytes += "\nd";
  bytes += std::string(1, '\0') + "ignored\n";
  TStrings list;
  LoadTemplate(list, Write("t.s", bytes), OpenInputFile);
  EXPECT_EQ(list.Text(),
            std::string(65535, 'a') + "\r\nb\r\n" + std::string(65536 - 4, 'c') + "\r\nd\r\n");
}

TEST_F(TStringsFileTest, FailedLoadRaisesWithThePathAndKeepsTheLines) {
  TStrings list;
  list.SetText("kept");
  for (const std::string& path : {Path("missing.s"), dir_}) {
    testing::ExpectLoadRefused(list, path);
  }

  TStrings small(16);
  small.SetText("kept");
  const std::string big = Write("big.s", std::string(100, 'z'));
  try {
    LoadTemplate(small, big, OpenInputFile);
    ADD_FAILURE() << "no error";
  } catch (const EOutOfCapacity& e) {
    EXPECT_EQ(e.reason(), "the template " + big + " holds more than 16 bytes");
  }
  EXPECT_EQ(small.Text(), "kept\r\n");
}

}  // namespace
}  // namespace cubegen
