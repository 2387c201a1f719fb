/*
 * Runs GenerateScript over small templates and checks the script it leaves: the order of its
 * sections, the same result over old text, and what remains when a load fails or the script is
 * full. A full run loads 1.s, 2.s and 3.s once and then 4.s once for each of the 27 cubes, each
 * time through the staging list. Tests that need a failure at one certain load wrap the fixture's
 * loader and count its calls. Expected positions are sums of the generator's line counts and the
 * lines of the templates used.
 */
#include "generator/window_run.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "test_util.h"

namespace cubegen {
namespace {

using testing::Block;
using testing::LineCount;
using testing::LinesOf;

// Keeps one staging list for all runs of a test, so a later run starts with what the last load of
// the earlier one left there.
class RunTest : public ::testing::Test {
 protected:
  // All four templates exist from the start, though empty; a missing one would end the run with an
  // error.
  void SetUp() override { Templates("", "", "", ""); }

  void Templates(const std::string& t1, const std::string& t2, const std::string& t3,
                 const std::string& t4) {
    set_.Write(t1, t2, t3, t4);
  }
  // Runs over a fresh script, expecting no error.
  TStrings Run() {
    TStrings script;
    GenerateScript(script, staging_, set_.Folder(), set_.Loader());
    return script;
  }

  testing::MemoryTemplates set_;
  TStrings staging_;
};

TEST_F(RunTest, EmptyTemplatesGiveOnlyTheGeneratedLines) {
  const TStrings script = Run();
  ASSERT_EQ(LineCount(script), kGeneratedLines);
  EXPECT_EQ(LinesOf(script)[0], "");
  EXPECT_EQ(LinesOf(script)[kGeneratedLines - 1], "}");
  // 3.s and 4.s empty: the empty line after the polygons and the one that
  // opens the handlers follow the polygons.
  EXPECT_EQ(Block(script, kCentreLines + kVertexLines + kGeometryLines - 1, 4),
            "object_poly c27_cube c27_bottom\n\n\n%sasami\n");
  EXPECT_EQ(LineCount(staging_), 0);
}

TEST_F(RunTest, SectionsStandInOrderWithTheTemplatesBetweenThem) {
  Templates("ONE\r\none b", "TWO", "THREE\n\n", "c1 four\r\nc12\r\n");
  const TStrings script = Run();
  // The templates add 2 + 1 + 2 lines and 27 copies of two: 59 in all. A last line without a
  // break, such as "one b", counts as a line.
  ASSERT_EQ(LineCount(script), kGeneratedLines + 2 + 1 + 2 + 27 * 2);
  // The line, counted from 0, where the next part begins; it is moved on by each part's length
  // before that part is checked.
  int at = 0;
  EXPECT_EQ(Block(script, at, 3), "ONE\none b\n\n");
  at += 2 + kCentreLines;
  EXPECT_EQ(Block(script, at - 2, 4), "c27_on_zminusface is (c27_z<0);\n\n\n%sasami\n");
  at += kVertexLines;
  EXPECT_EQ(Block(script, at - 2, 4), "vertex c27_tlb c27_tlb_x c27_tlb_y c27_tlb_z\n\nTWO\n\n");
  at += 1 + kGeometryLines;
  EXPECT_EQ(Block(script, at - 1, 4), "object_poly c27_cube c27_bottom\n\nTHREE\n\n");
  at += 1 + 2;
  // The placeholder c1 is replaced inside longer words too: c12 becomes c22 for cube 2 and c272
  // for cube 27.
  EXPECT_EQ(Block(script, at, 4), "c1 four\nc12\nc2 four\nc22\n");
  // 26 copies of two lines come before the last one, hence 52.
  EXPECT_EQ(Block(script, at + 52, 3), "c27 four\nc272\n\n");
  at += 54;
  EXPECT_EQ(
      Block(script, at, 6),
      "\n%sasami\n# Button handlers\n%eden\n\nproc ButtonXPlusCW_press : ButtonXPlusCW_mouse_1\n");
  // The staging list holds 4.s as read, placeholders not replaced.
  EXPECT_EQ(staging_.Text(), "c1 four\r\nc12\r\n");
}

TEST_F(RunTest, SecondRunGivesTheSameScript) {
  Templates("a", "b", "c", "d c1");
  const std::string first = Run().Text();
  TStrings script;
  // Must be gone after the run: GenerateScript clears the script it is given.
  script.Add("old text");
  GenerateScript(script, staging_, set_.Folder(), set_.Loader());
  EXPECT_EQ(script.Text(), first);
}

TEST_F(RunTest, EachFailedLoadLeavesWhatWasAppended) {
  Templates("one", "two", "three", "four");
  // The measure for the cases below: a script cut short must be the beginning of this one.
  const std::string full = Run().Text();
  // Lines of the script appended before each load: 1.s, 2.s, 3.s, 4.s (cube 1).
  const struct {
    const char* missing;
    int linesBefore;
    const char* staged;  // the staging text afterwards
  } cases[] = {
      {"1.s", 0, "before\r\n"},
      {"2.s", 1 + kCentreLines + kVertexLines, "one\r\n"},
      {"3.s", 1 + kCentreLines + kVertexLines + 1 + kGeometryLines + 1, "two\r\n"},
      {"4.s", 1 + kCentreLines + kVertexLines + 1 + kGeometryLines + 1 + 1, "three\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    Templates("one", "two", "three", "four");
    set_.Remove(c.missing);
    staging_.SetText("before");
    TStrings script;
    // The case of 1.s expects no lines at all, so the script is cleared before the first load.
    script.Add("stale");
    try {
      GenerateScript(script, staging_, set_.Folder(), set_.Loader());
      ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.what(), "Cannot open file " + set_.Path(c.missing));
    }
    EXPECT_EQ(LineCount(script), c.linesBefore);
    EXPECT_EQ(script.Text(), full.substr(0, script.Text().size()));
    EXPECT_EQ(staging_.Text(), c.staged);
  }
}

TEST_F(RunTest, FailedLoadOf4sForALaterCubeKeepsTheEarlierCopies) {
  Templates("one", "two", "three", "x c1");
  const std::string full = Run().Text();
  // Loads run 1.s, 2.s, 3.s, then 4.s for cubes 1..27; fail 4.s for cube 9.
  int loads = 0;
  auto loader = [&](TStrings& list, const std::string& path) {
    // Three loads come before those of 4.s, so the twelfth is the one for cube 9.
    if (++loads == 3 + 9) throw EFOpenError(path);
    set_.Loader()(list, path);
  };
  TStrings script;
  EXPECT_THROW(GenerateScript(script, staging_, set_.Folder(), loader), EFOpenError);
  const int beforeCopies = 1 + kCentreLines + kVertexLines + 1 + kGeometryLines + 1 + 1;
  ASSERT_EQ(LineCount(script), beforeCopies + 8);
  EXPECT_EQ(LinesOf(script)[beforeCopies + 7], "x c8");
  EXPECT_EQ(script.Text(), full.substr(0, script.Text().size()));
  // Left from cube 8's load: the placeholder is replaced in the script's copy, not in the staging
  // list.
  EXPECT_EQ(staging_.Text(), "x c1\r\n");
}

// 4.s changed between two cubes' loads: the run ends at the load that
// differs, so that no script holds copies of two templates.
TEST_F(RunTest, A4sThatChangesDuringTheRunEndsIt) {
  Templates("one", "two", "three", "x c1");
  const std::string full = Run().Text();
  int loads = 0;
  auto loader = [&](TStrings& list, const std::string& path) {
    set_.Loader()(list, path);
    // The eighth load, cube 5's, succeeds but gives another text than the four before it.
    if (++loads == 3 + 5) list.SetText("x c1 and more");
  };
  TStrings script;
  try {
    GenerateScript(script, staging_, set_.Folder(), loader);
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.what(), "Cannot open file " + set_.Path("4.s"));
    // The message is that of a file that cannot be opened; the reason tells the two apart.
    EXPECT_EQ(e.reason(), kChangedDuringRun);
  }
  const int beforeCopies = 1 + kCentreLines + kVertexLines + 1 + kGeometryLines + 1 + 1;
  // Cubes 1 to 4 stay, and nothing of the text that differs is appended.
  ASSERT_EQ(LineCount(script), beforeCopies + 4);
  EXPECT_EQ(script.Text(), full.substr(0, script.Text().size()));
}

TEST_F(RunTest, ScriptCapacityEndsTheRunCleanly) {
  Templates("", "", "", std::string(1000, 'w'));
  TStrings script(100000);
  EXPECT_THROW(GenerateScript(script, staging_, set_.Folder(), set_.Loader()), EOutOfCapacity);
  // The script may be filled up to its limit but not past it, even when the run ends with an
  // error.
  EXPECT_LE(script.Text().size(), 100000u);
}

}  // namespace
}  // namespace cubegen
