#include "generator/line_origin.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <regex>
#include <stdexcept>

#include "core/errors.h"
#include "generator/window_run.h"
#include "platform/path.h"
#include "test_util.h"

namespace cubegen {
namespace {

using testing::LineCount;
using testing::LinesOf;

// The origins of every script line for templates of a, b, c and d lines,
// laid out from the block sizes as a reader of the script counts them (11
// lines of centres a cube, 3 + 10 a cube of vertex declarations, 75 of
// geometry a cube, one empty line, 5 of handler heading, and per handler 4
// opening lines, 5 a cube and 2 closing ones), not from the generator.
std::vector<std::string> CountedOrigins(int a, int b, int c, int d) {
  std::vector<std::string> origins;
  const auto lines = [&](const std::string& file, int count, int cube = 0) {
    for (int l = 1; l <= count; ++l) {
      origins.push_back(file + ":" + std::to_string(l) +
                        (cube ? " (cube " + std::to_string(cube) + ")" : ""));
    }
  };
  const auto generated = [&](const std::string& block, int count, int cube = 0) {
    const std::string cubeText = cube ? ", cube " + std::to_string(cube) : "";
    origins.insert(origins.end(), count, "generated (" + block + cubeText + ")");
  };
  lines("1.s", a);
  for (int n = 1; n <= 27; ++n) generated("centres", 11, n);
  generated("switch to %sasami", 3);
  for (int n = 1; n <= 27; ++n) generated("vertex declarations", 10, n);
  lines("2.s", b);
  for (int n = 1; n <= 27; ++n) generated("geometry", 75, n);
  generated("empty line before 3.s", 1);
  lines("3.s", c);
  for (int n = 1; n <= 27; ++n) lines("4.s", d, n);
  generated("handler heading", 5);
  for (const char* side : {"Plus", "Minus"}) {
    for (const char* axis : {"X", "Y", "Z"}) {
      for (const char* turn : {"CW", "CCW"}) {
        const std::string handler = std::string("handler Button") + axis + side + turn + "_press";
        generated(handler, 4);
        for (int n = 1; n <= 27; ++n) generated(handler, 5, n);
        generated(handler, 2);
      }
    }
  }
  return origins;
}

TemplateLineCounts Counts(int a, int b, int c, int d) {
  TemplateLineCounts counts;
  counts.plain = {std::uint64_t(a), std::uint64_t(b), std::uint64_t(c)};
  counts.cube.fill(std::uint64_t(d));
  return counts;
}

TEST(LineOriginTest, EveryLineOfSmallSetsAgreesWithTheCount) {
  for (const auto& [a, b, c, d] :
       std::vector<std::array<int, 4>>{{0, 0, 0, 0}, {2, 1, 0, 3}, {0, 5, 1, 0}, {1, 0, 7, 1}}) {
    const std::vector<std::string> counted = CountedOrigins(a, b, c, d);
    const ScriptLayout layout(Counts(a, b, c, d));
    ASSERT_EQ(layout.LineCount(), counted.size());
    EXPECT_EQ(layout.LineCount(), kGeneratedLines + a + b + c + 27 * d);
    for (std::uint64_t line = 1; line <= layout.LineCount(); ++line) {
      ASSERT_EQ(DescribeOrigin(layout.OriginOf(line)), counted[line - 1])
          << "line " << line << " of " << a << "," << b << "," << c << "," << d;
    }
  }
}

TEST(LineOriginTest, ChosenLinesAsTheCommandTellsThem) {
  // 1.s of 2 lines, 2.s of 1, 3.s of none, 4.s of 3.
  const ScriptLayout layout(Counts(2, 1, 0, 3));
  const std::vector<std::pair<std::uint64_t, std::string>> cases = {
      {1, "1.s:1"},
      {2, "1.s:2"},
      {3, "generated (centres, cube 1)"},
      {299, "generated (centres, cube 27)"},
      {300, "generated (switch to %sasami)"},
      {303, "generated (vertex declarations, cube 1)"},
      {573, "2.s:1"},
      {2598, "generated (geometry, cube 27)"},
      {2599, "generated (empty line before 3.s)"},
      {2600, "4.s:1 (cube 1)"},
      {2680, "4.s:3 (cube 27)"},
      {2681, "generated (handler heading)"},
      {2686, "generated (handler ButtonXPlusCW_press)"},
      {2690, "generated (handler ButtonXPlusCW_press, cube 1)"},
      {4377, "generated (handler ButtonZMinusCCW_press)"},
  };
  for (const auto& [line, origin] : cases) {
    EXPECT_EQ(DescribeOrigin(layout.OriginOf(line)), origin) << line;
  }
  EXPECT_EQ(layout.LineCount(), 4377u);
  EXPECT_THROW(layout.OriginOf(0), std::out_of_range);
  EXPECT_THROW(layout.OriginOf(4378), std::out_of_range);
}

// The text of `name` in a random set: every line that holds text names its
// own file and line ("3.s line 7", in 4.s with a placeholder after it, which
// each copy turns into its cube), between empty lines, with every kind of
// line break; one file has a NUL after its last line, and garbage after it.
std::string RandomTemplate(const std::string& name, int lines, std::mt19937& random,
                           bool nulAtEnd) {
  static const char* const kBreaks[] = {"\r\n", "\n", "\r"};
  std::string text;
  for (int l = 1; l <= lines; ++l) {
    // An empty line ends in CR LF: after a lone CR, a lone LF would join it.
    const bool empty = random() % 4 == 0;
    if (!empty) text += name + " line " + std::to_string(l) + (name == "4.s" ? " c1" : "");
    if (empty) {
      text += "\r\n";
    } else if (l < lines || random() % 2) {
      text += kBreaks[random() % 3];
    }
  }
  if (nulAtEnd) text += std::string("\0c1 not read\r\nnor this\n", 24);
  return text;
}

TEST(LineOriginTest, EveryLineOfARandomSetComesFromWhereTheCountSays) {
  std::mt19937 random(20270101);
  const int a = 1 + random() % 300, b = random() % 200, c = random() % 100, d = 1 + random() % 60;
  std::map<std::string, std::string> files = {
      {"1.s", RandomTemplate("1.s", a, random, false)},
      {"2.s", RandomTemplate("2.s", b, random, true)},
      {"3.s", RandomTemplate("3.s", c, random, false)},
      {"4.s", RandomTemplate("4.s", d, random, true)},
  };
  const TemplateLoader fromMemory = [&files](TStrings& list, const std::string& path) {
    list.SetText(files.at(std::string(FileNameOf(path))));
  };

  // The window's way: the counts of the loads its own run made.
  TemplateLineCounts runCounts;
  TStrings script;
  TStrings staging;
  GenerateScript(script, staging, "/set", CountingLoads(fromMemory, runCounts));
  const ScriptLayout layout(runCounts);
  // The command's way: each template read once.
  EXPECT_EQ(ScriptLayout(CountTemplateLines("/set", fromMemory)).LineCount(), layout.LineCount());

  const std::vector<std::string> counted = CountedOrigins(a, b, c, d);
  ASSERT_EQ(layout.LineCount(), counted.size());
  const std::vector<std::string> lines = LinesOf(script);
  ASSERT_EQ(lines.size(), counted.size());
  const std::regex templateLine(R"(([1-4]\.s):(\d+)(?: \(cube (\d+)\))?)");
  const std::regex cubeName(R"(c(\d+)_)");
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string origin = DescribeOrigin(layout.OriginOf(i + 1));
    ASSERT_EQ(origin, counted[i]) << "line " << i + 1;
    const std::string& text = lines[i];
    std::smatch part;
    if (std::regex_match(origin, part, templateLine)) {
      // A template's line holds its own name and number, or nothing.
      const std::string cube = part[3].matched ? " c" + part[3].str() : "";
      if (!text.empty()) {
        EXPECT_EQ(text, part[1].str() + " line " + part[2].str() + cube) << i + 1;
      }
    } else if (std::regex_search(text, part, cubeName)) {
      // A generated line naming a cube was written for that cube.
      EXPECT_NE(origin.find(", cube " + part[1].str() + ")"), std::string::npos)
          << "line " << i + 1 << ": " << text << " from " << origin;
    }
  }
}

// A 4.s edited while the window's run reads it: the run ends at the load
// that differs, and the lines it wrote are told from the loads before.
TEST(LineOriginTest, TheRunsCountsAreThoseOfEachLoad) {
  int cubeLoads = 0;
  const TemplateLoader changing = [&cubeLoads](TStrings& list, const std::string& path) {
    const bool cube = FileNameOf(path) == "4.s";
    cubeLoads += cube;
    list.SetText(!cube ? "x\n" : cubeLoads == 5 ? "a\nb\nc\n" : "a\n");
  };
  TemplateLineCounts counts;
  TStrings script;
  TStrings staging;
  EXPECT_THROW(GenerateScript(script, staging, "/set", CountingLoads(changing, counts)),
               EFOpenError);
  EXPECT_EQ(counts.plain, (std::array<std::uint64_t, 3>{1, 1, 1}));
  EXPECT_EQ(counts.cube[3], 1u);
  EXPECT_EQ(counts.cube[4], 3u);
  // The copies of cubes 1 to 4, one line each, end the script.
  const ScriptLayout layout(counts);
  const std::uint64_t copies = 1 + kCentreLines + kVertexLines + 1 + kGeometryLines + 1 + 1;
  ASSERT_EQ(static_cast<std::uint64_t>(LineCount(script)), copies + 4);
  EXPECT_EQ(DescribeOrigin(layout.OriginOf(copies)), "3.s:1");
  EXPECT_EQ(DescribeOrigin(layout.OriginOf(copies + 1)), "4.s:1 (cube 1)");
  EXPECT_EQ(DescribeOrigin(layout.OriginOf(copies + 4)), "4.s:1 (cube 4)");

  // A run that reads 4.s once copies that text for every cube.
  TemplateLineCounts once;
  const TemplateLoader counting =
      CountingLoads([](TStrings& list, const std::string&) { list.SetText("a\nb\n"); }, once);
  for (const char* name : {"1.s", "2.s", "3.s", "4.s"}) {
    TStrings list;
    counting(list, JoinPath("/set", name));
  }
  std::array<std::uint64_t, 27> two;
  two.fill(2);
  EXPECT_EQ(once.cube, two);
}

TEST(LineOriginTest, CountingReadsThroughTheLoaderAndRaisesWhatItRaises) {
  const TemplateLoader missing3 = [](TStrings& list, const std::string& path) {
    if (FileNameOf(path) == "3.s") throw EFOpenError(path);
    list.SetText("x\n");
  };
  EXPECT_THROW(CountTemplateLines("/set", missing3), EFOpenError);
}

}  // namespace
}  // namespace cubegen
