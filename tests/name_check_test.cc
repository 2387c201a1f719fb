/*
 * Checks that missing names, warnings and reports come out as expected for sets of four template
 * texts. A test hands the texts to the fixture, which writes them and runs CheckTemplates on the
 * same folder; Missing flattens the result into one line per kind, or FormatCheckReport and
 * CheckSummary turn it into text. The required names come from RequiredNames, whose order the
 * expected lists depend on. 4.s stands apart: it is repeated for cubes 1 to 27 with each c1
 * rewritten, so one name there can cover 27. The example templates are loaded through
 * OpenInputFile instead.
 */
#include "generator/name_check.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <sstream>

#include "core/errors.h"
#include "core/tstrings.h"
#include "generator/window_run.h"
#include "platform/open_input_file.h"
#include "test_util.h"

namespace cubegen {
namespace {

using testing::LinesOf;

// "c" + n + suffix for n = from..to, joined by spaces.
std::string Cubes(int from, int to, const std::string& suffix) {
  // Gives "c1_rotate c2_rotate c3_rotate" for 1, 3 and "_rotate". There is no space at either end,
  // so the text fits after a title, and from above to gives an empty string.
  std::string out;
  for (int n = from; n <= to; ++n) out += (out.empty() ? "c" : " c") + std::to_string(n) + suffix;
  return out;
}

// How many names the blocks ask the templates for, as the check counts them.
std::string AllNames() {
  std::size_t count = 0;
  for (const RequiredKind& kind : RequiredNames()) count += kind.names.size();
  return std::to_string(count);
}

// Every corner coordinate name, cube by cube.
std::string AllCorners() {
  std::string all;
  // 27 cubes with 8 corners of 3 axes make 648 names. The nesting and the order within the lists
  // must match the required names, since the tests compare the joined text.
  for (int n = 1; n <= 27; ++n) {
    for (const char* corner : {"blf", "brf", "trf", "tlf", "blb", "brb", "trb", "tlb"}) {
      for (const char* axis : {"x", "y", "z"}) {
        all += (all.empty() ? "c" : " c") + std::to_string(n) + "_" + corner + "_" + axis;
      }
    }
  }
  return all;
}

// `text` with its one occurrence of `from` replaced by `to`.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // `from` must occur in the text: otherwise find gives npos and replace throws std::out_of_range.
  return text.replace(text.find(from), from.size(), to);
}

// The result as one line per kind with missing names: "<title>: <names>".
std::vector<std::string> Missing(const CheckResult& result) {
  std::vector<std::string> lines;
  for (const auto& group : result.groups) {
    // A complete group leaves no line, so an empty vector means that nothing is missing. Groups
    // and names keep the order of the result, which the comparisons rely on.
    if (group.missing.empty()) continue;
    std::string line = group.title + ":";
    for (const auto& name : group.missing) line += " " + name;
    lines.push_back(line);
  }
  return lines;
}

// The names come from the blocks' own tables; the counts and the ends of
// each kind are the ones the template docs give.
TEST(RequiredNamesTest, SixKindsOf716DistinctNames) {
  const auto& kinds = RequiredNames();
  // The table below has six rows and the loop runs to kinds.size(), so a seventh kind would read
  // past them.
  ASSERT_EQ(kinds.size(), 6u);
  const struct {
    const char* title;
    std::size_t count;
    const char* first;
    const char* last;
  } expected[] = {
      {"corner coordinates", 648, "c1_blf_x", "c27_tlb_z"},
      {"texture vertices", 17, "t0", "t44"},
      {"materials", 6, "front", "bottom"},
      {"button observables", 12, "ButtonXPlusCW_mouse_1", "ButtonZMinusCCW_mouse_1"},
      {"rotation variables", 6, "xsina", "zcosa"},
      {"rotation procedures", 27, "c1_rotate", "c27_rotate"},
  };
  std::set<std::string> all;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    SCOPED_TRACE(expected[k].title);
    EXPECT_EQ(kinds[k].title, expected[k].title);
    ASSERT_EQ(kinds[k].names.size(), expected[k].count);
    EXPECT_EQ(kinds[k].names.front(), expected[k].first);
    EXPECT_EQ(kinds[k].names.back(), expected[k].last);
    all.insert(kinds[k].names.begin(), kinds[k].names.end());
  }
  // A set drops repeats, and 648 + 17 + 6 + 12 + 6 + 27 is 716, so this size means that no name
  // occurs twice, within a kind or across kinds.
  EXPECT_EQ(all.size(), 716u);
  EXPECT_EQ(kinds[1].names,
            (std::vector<std::string>{"t0", "t11", "t12", "t13", "t14", "t21", "t22", "t23", "t24",
                                      "t31", "t32", "t33", "t34", "t41", "t42", "t43", "t44"}));
  EXPECT_EQ(kinds[4].names,
            (std::vector<std::string>{"xsina", "xcosa", "ysina", "ycosa", "zsina", "zcosa"}));
  // Each cube has 24 corner names, 8 corners by 3 axes, so index 24 is the first name of cube 2:
  // the list runs cube by cube with the axis changing fastest.
  EXPECT_EQ(std::vector<std::string>(kinds[0].names.begin() + 24, kinds[0].names.begin() + 27),
            (std::vector<std::string>{"c2_blf_x", "c2_blf_y", "c2_blf_z"}));
}

class NameCheckTest : public ::testing::Test {
 protected:
  // A complete set: each template supplies one kind or two, and 4.s names
  // the corners and the procedure of cube 1 only.
  static constexpr const char* kOne = "xsina xcosa ysina ycosa zsina zcosa";
  static constexpr const char* kTwo =
      "t0 t11 t12 t13 t14 t21 t22 t23 t24 t31 t32 t33 t34 t41 t42 t43 t44\r\n"
      "front back left right top bottom";
  static constexpr const char* kThree =
      "ButtonXPlusCW_mouse_1 ButtonXPlusCCW_mouse_1 ButtonYPlusCW_mouse_1\n"
      "ButtonYPlusCCW_mouse_1 ButtonZPlusCW_mouse_1 ButtonZPlusCCW_mouse_1\n"
      "ButtonXMinusCW_mouse_1 ButtonXMinusCCW_mouse_1 ButtonYMinusCW_mouse_1\n"
      "ButtonYMinusCCW_mouse_1 ButtonZMinusCW_mouse_1 ButtonZMinusCCW_mouse_1\n";
  static constexpr const char* kFourCorners =
      "c1_blf_x c1_blf_y c1_blf_z c1_brf_x c1_brf_y c1_brf_z c1_trf_x c1_trf_y c1_trf_z\n"
      "c1_tlf_x c1_tlf_y c1_tlf_z c1_blb_x c1_blb_y c1_blb_z c1_brb_x c1_brb_y c1_brb_z\n"
      "c1_trb_x c1_trb_y c1_trb_z c1_tlb_x c1_tlb_y c1_tlb_z\n";
  static constexpr const char* kFourRotate = "proc c1_rotate\n";

  CheckResult Check(const std::string& t1, const std::string& t2, const std::string& t3,
                    const std::string& t4) {
    // Writes first, so a test can call this repeatedly with new texts; it also means that a
    // template removed beforehand would be put back.
    set_.Write(t1, t2, t3, t4);
    return CheckTemplates(set_.Folder(), set_.Opener());
  }

  testing::MemoryTemplates set_;
};

TEST_F(NameCheckTest, CompleteSetMissesNothing) {
  // The 25 names in 4.s count for 27 cubes each, 675 in all; the 6, 23 and 12 in the other three
  // templates bring the total to 716.
  const CheckResult result = Check(kOne, kTwo, kThree, std::string(kFourCorners) + kFourRotate);
  EXPECT_EQ(result.RequiredCount(), 716);
  EXPECT_EQ(result.MissingCount(), 0);
  EXPECT_EQ(Missing(result), std::vector<std::string>{});
}

TEST_F(NameCheckTest, ListsExactlyTheNamesNoTemplateLineMentions) {
  const std::string corners = kFourCorners;
  const std::string four = corners + kFourRotate;
  // A mention is a whole word of letters, digits and underscores, in the same case. In 4.s the
  // rewriting comes first and works on characters, not words: c15_rotate turns into c25_rotate for
  // cube 2 and c35_rotate for cube 3, so of the 27 procedures it supplies only 15 and 25.
  // c2_rotate holds no c1 and is the same in each copy, which gives cube 2 alone, while
  // proc_c1_rotate is rewritten but stays one longer word and gives none.
  const struct {
    const char* what;
    std::string t1, t2, t3, t4;
    std::vector<std::string> missing;
  } cases[] = {
      {"a longer word does not mention the name it starts with",
       kOne,
       kTwo,
       kThree,
       Replace(four, "c1_blf_x ", "c1_blf_xx "),
       {"corner coordinates: " + Cubes(1, 27, "_blf_x")}},
      {"nor does a word that ends with it",
       "xsina xcosa ysina ycosa zsina my_zcosa",
       "t0 t11 t12 t13 t14 t21 t22 t23 t24 t31 t32 "
       "t33 t34 t41 t42 t43 t44 front back left right top bottom1",
       kThree,
       four,
       {"materials: bottom", "rotation variables: zcosa"}},
      {"any other character separates words",
       "xsina=xcosa;ysina(ycosa)zsina-zcosa",
       "t0,t11.t12+t13\tt14 t21 t22 t23 t24 t31 t32 t33 "
       "t34 t41 t42 t43 t44\n[front]{back}\"left\"right/top:bottom",
       kThree,
       four,
       {}},
      {"case matters",
       "XSINA xcosa ysina ycosa zsina zcosa",
       kTwo,
       kThree,
       four,
       {"rotation variables: xsina"}},
      {"names only in generated lines do not count",
       "",
       "",
       "",
       "",
       {"corner coordinates: " + AllCorners(),
        "texture vertices: t0 t11 t12 t13 t14 t21 t22 t23 t24 t31 t32 t33 t34 t41 t42 t43 t44",
        "materials: front back left right top bottom",
        "button observables: ButtonXPlusCW_mouse_1 ButtonXPlusCCW_mouse_1 ButtonYPlusCW_mouse_1 "
        "ButtonYPlusCCW_mouse_1 ButtonZPlusCW_mouse_1 ButtonZPlusCCW_mouse_1 "
        "ButtonXMinusCW_mouse_1 ButtonXMinusCCW_mouse_1 ButtonYMinusCW_mouse_1 "
        "ButtonYMinusCCW_mouse_1 ButtonZMinusCW_mouse_1 ButtonZMinusCCW_mouse_1",
        "rotation variables: xsina xcosa ysina ycosa zsina zcosa",
        "rotation procedures: " + Cubes(1, 27, "_rotate")}},
      {"cube 1's name outside 4.s covers cube 1 alone",
       std::string(kOne) + " c1_rotate",
       kTwo,
       kThree,
       corners,
       {"rotation procedures: " + Cubes(2, 27, "_rotate")}},
      {"a fixed cube name in 4.s stays that cube's",
       kOne,
       kTwo,
       kThree,
       corners + "c2_rotate",
       {"rotation procedures: c1_rotate " + Cubes(3, 27, "_rotate")}},
      {"a name of cubes 10 to 19 in 4.s follows the placeholder rule",
       kOne,
       kTwo,
       kThree,
       corners + "c15_rotate",
       {"rotation procedures: " + Cubes(1, 14, "_rotate") + " " + Cubes(16, 24, "_rotate") +
        " c26_rotate c27_rotate"}},
      {"the placeholder rewrites inside a longer word too",
       kOne,
       kTwo,
       kThree,
       corners + "proc_c1_rotate",
       {"rotation procedures: " + Cubes(1, 27, "_rotate")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Missing(Check(c.t1, c.t2, c.t3, c.t4)), c.missing);
  }
}

TEST_F(NameCheckTest, FailedLoadRaisesTheRunsError) {
  for (const char* missing : {"1.s", "3.s", "4.s"}) {
    SCOPED_TRACE(missing);
    // Each pass writes the full set again, so just one file is absent at a time.
    Check(kOne, kTwo, kThree, kFourRotate);
    set_.Remove(missing);
    try {
      // Calls CheckTemplates directly, since Check would write the removed file back.
      CheckTemplates(set_.Folder(), set_.Opener());
      // Reached only when nothing was thrown; without it a check that ignores the absent file
      // would pass.
      ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
      EXPECT_STREQ(e.what(), ("Cannot open file " + set_.Path(missing)).c_str());
    }
  }
}

TEST_F(NameCheckTest, ReportSaysWhatWasReadAndGroupsWhatIsMissing) {
  const std::string read = "Read the templates in " + set_.Folder() + " (given by -t):\n  " +
                           set_.Path("1.s") + "\n  " + set_.Path("2.s") + "\n  " +
                           set_.Path("3.s") + "\n  " + set_.Path("4.s") + "\n";
  const ReportOptions given{"given by -t"};
  const std::string corners = kFourCorners;
  EXPECT_EQ(FormatCheckReport(Check(kOne, kTwo, kThree, corners + kFourRotate), given),
            read + "All " + AllNames() +
                " names that the generated lines use are mentioned in the templates.\n");

  // A new author's 4.s: one corner line of eight, and the rotation
  // procedure without the placeholder. Worked out by hand: 21 names in
  // every cube, given once with the remedy; the procedure of cube 2 stands.
  const std::string report = FormatCheckReport(
      Check(kOne, kTwo, kThree, "c1_blf_x=1; c1_blf_y=1; c1_blf_z=1;\nproc c2_rotate\n"), given);
  // 593 is 21 corner names missing in each of 27 cubes, 567, plus 26 procedures. The single c1
  // line gives its three coordinates to all cubes, while c2_rotate covers cube 2 alone, which
  // leaves 1 and 3-27.
  EXPECT_EQ(
      report,
      read + "593 of the " + AllNames() +
          " names that the generated lines use are in no template.\n"
          "corner coordinates missing in every cube, 21 of 24 a cube, named as for cube 1:\n"
          "  c1_brf_x c1_brf_y c1_brf_z c1_trf_x c1_trf_y c1_trf_z c1_tlf_x c1_tlf_y\n"
          "  c1_tlf_z c1_blb_x c1_blb_y c1_blb_z c1_brb_x c1_brb_y c1_brb_z c1_trb_x\n"
          "  c1_trb_y c1_trb_z c1_tlb_x c1_tlb_y c1_tlb_z\n"
          "  in 4.s, one line naming c1_brf_x gives all 27 cubes\n"
          "rotation procedures missing in cubes 1, 3-27, 1 of 1 a cube, named as for cube 1:\n"
          "  c1_rotate\n");

  // Corners written in 1.s for cube 1 alone: missing in cubes 2-27, and
  // without --verbose three lines of names at most.
  const CheckResult inOne = Check(std::string(kOne) + "\n" + corners, kTwo, kThree, kFourRotate);
  // 624 is 26 cubes with 24 names each. Outside 4.s a c1 is not rewritten, so cube 1 is complete
  // and the others lack the same 24, which are shown once.
  EXPECT_EQ(FormatCheckReport(inOne, given),
            read + "624 of the " + AllNames() +
                " names that the generated lines use are in no template.\n"
                "corner coordinates missing in cubes 2-27, 24 of 24 a cube, named as for cube 1:\n"
                "  c1_blf_x c1_blf_y c1_blf_z c1_brf_x c1_brf_y c1_brf_z c1_trf_x c1_trf_y\n"
                "  c1_trf_z c1_tlf_x c1_tlf_y c1_tlf_z c1_blb_x c1_blb_y c1_blb_z c1_brb_x\n"
                "  c1_brb_y c1_brb_z c1_trb_x c1_trb_y c1_trb_z c1_tlb_x c1_tlb_y c1_tlb_z\n");
  // --verbose names every one, cube by cube, within 80 columns.
  const std::string verbose = FormatCheckReport(inOne, {"given by -t", true});
  EXPECT_NE(verbose.find("corner coordinates missing in cubes 2-27, 24 of 24 a cube:\n"
                         "  c2_blf_x c2_blf_y "),
            std::string::npos);
  std::istringstream words(verbose);
  // Splitting at whitespace gives whole words, so a name is not taken as listed just because a
  // longer word contains it.
  const std::set<std::string> listed{std::istream_iterator<std::string>(words), {}};
  for (const std::string& name : inOne.groups[0].missing)
    EXPECT_TRUE(listed.contains(name)) << name;
  EXPECT_EQ(inOne.groups[0].missing.size(), 624u);
}

TEST_F(NameCheckTest, BriefReportFitsAScreenAndVerboseListsAll) {
  // Nothing at all: every kind missing, nine warnings.
  std::string four;
  // calc1 is none of the required names, yet each line earns a warning because the c1 in it is
  // rewritten: nine warnings, one more than the short report shows.
  for (int i = 1; i <= 9; ++i) four += "calc1\n";
  const CheckResult result = Check("", "", "", four);
  const std::string brief = FormatCheckReport(result, {"given by -t"});
  const std::string verbose = FormatCheckReport(result, {"given by -t", true});
  std::size_t lines = 0;
  for (std::size_t at = 0, end; (end = brief.find('\n', at)) != std::string::npos; at = end + 1) {
    ++lines;
    // Only a line with a path may be longer.
    if (brief.substr(at, end - at).find(set_.Folder()) == std::string::npos) {
      EXPECT_LE(end - at, 80u) << brief.substr(at, end - at);
    }
  }
  EXPECT_LE(lines, 40u) << brief;
  EXPECT_NE(brief.find("... and 1 more warning (--verbose lists every one)\n"), std::string::npos);
  EXPECT_NE(brief.find("  ... and 6 more (--verbose lists every name)\n"), std::string::npos)
      << brief;
  EXPECT_EQ(verbose.find("... and"), std::string::npos);
  EXPECT_NE(verbose.find(set_.Path("4.s") + ":9:4: warning: calc1 becomes calc27"),
            std::string::npos);
  EXPECT_NE(verbose.find(" ButtonZMinusCCW_mouse_1\n"), std::string::npos);
  EXPECT_EQ(CheckSummary(result), AllNames() + " of " + AllNames() + " names missing, 9 warnings");
}

// Each case: a complete set but for what it changes, and the warnings it
// must give (file, line, column and the start of the text).
TEST_F(NameCheckTest, WarnsWhereTheScriptWillBreak) {
  const std::string four = std::string(kFourCorners) + kFourRotate;
  // %eden or %sasami alone on a line switches the notation, which stays in force for the text that
  // follows; 1.s is expected to leave %eden and 2.s %sasami. A trailing space or tab makes the
  // line no switch. In 4.s, lines before the first switch are read in what 3.s leaves for cube 1,
  // but in what 4.s itself ends in for cubes 2 to 27; when the two agree there is no warning.
  struct Case {
    const char* what;
    std::string t1, t2, t3, t4;
    std::vector<std::string> warnings;  // "<file>:<line>:<column>: <text>"
  };
  const Case cases[] = {
      {"the example's seams",
       "%sasami\n" + std::string(kOne) + "\n%eden",
       "%sasami\n" + std::string(kTwo),
       kThree,
       "\n%sasami\n# a comment\n%eden\n" + four,
       {}},
      {"1.s ends in %sasami",
       "%eden\n" + std::string(kOne) + "\n%sasami\n",
       kTwo,
       kThree,
       four,
       {"1.s:3:1: leaves %sasami in force; the centre definitions after it are written for %eden"}},
      {"2.s ends in %eden",
       kOne,
       std::string(kTwo) + "\n%eden\n\n",
       kThree,
       four,
       {"2.s:3:1: leaves %eden in force; the geometry lines after it are written for %sasami"}},
      {"a switch line holds nothing else",
       "%eden \n" + std::string(kOne),
       std::string(kTwo) + "\n%eden\t",
       kThree,
       four,
       {}},
      {"a line before the first switch of 4.s",
       kOne,
       kTwo,
       kThree,
       "\n  \nfirst\n%eden\n" + four,
       {"4.s:3:1: read in %sasami for cube 1 (after 3.s), in %eden for cubes 2-27 "
        "(after the copy before)"}},
      {"3.s leaves the notation 4.s ends in",
       kOne,
       kTwo,
       std::string(kThree) + "%eden\n",
       "first\n%sasami\n" + four + "%eden\n",
       {}},
      {"c1 inside longer names, each place",
       kOne,
       kTwo,
       kThree,
       four + "calc1 = c15_x + 1;\nxc1 c1_ok c1 _c1 c10\n",
       {"4.s:5:4: calc1 becomes calc27 for cube 27 (every c1 is a placeholder)",
        "4.s:5:9: c15_x becomes c275_x for cube 27 (every c1 is a placeholder)",
        "4.s:6:2: xc1 becomes xc27 for cube 27 (every c1 is a placeholder)",
        "4.s:6:15: _c1 becomes _c27 for cube 27 (every c1 is a placeholder)",
        "4.s:6:18: c10 becomes c270 for cube 27 (every c1 is a placeholder)"}},
      {"a NUL, after every kind of line break",
       kOne,
       kTwo,
       std::string(kThree) + "a\r\rb\r\nc\nd" + std::string(1, '\0') + "rest\nmore",
       four,
       {"3.s:9:2: a NUL byte ends the text; the 9 bytes after it are not read"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CheckResult result = Check(c.t1, c.t2, c.t3, c.t4);
    std::vector<std::string> warnings;
    for (const TemplateWarning& w : result.warnings) {
      // Line() begins with the folder and a separator; dropping them leaves "1.s:3:1: ...", so the
      // expected texts need not hold the folder.
      warnings.push_back(w.Line().substr(set_.Folder().size() + 1));
    }
    std::vector<std::string> expected;
    for (const std::string& w : c.warnings) {
      // The first ": " comes after the column, since the colons between file, line and column have
      // no space after them; "warning: " goes in there.
      const std::size_t colon = w.find(": ");
      expected.push_back(w.substr(0, colon) + ": warning: " + w.substr(colon + 2));
    }
    EXPECT_EQ(warnings, expected);
  }
}

TEST(ExampleTemplatesTest, ExampleSetIsClean) {
  const CheckResult result = CheckTemplates(CUBEGEN_EXAMPLE_TEMPLATES, OpenInputFile);
  EXPECT_TRUE(result.Clean()) << FormatCheckReport(result);
  EXPECT_EQ(CheckSummary(result), AllNames() + " names mentioned, no warnings");
}

TEST(ExampleTemplatesTest, Example4sCommentsHoldNoPlaceholder) {
  // Every "c1" in 4.s is rewritten in each copy, so a comment that held one
  // would read differently for every cube.
  TStrings four;
  LoadTemplate(four, std::string(CUBEGEN_EXAMPLE_TEMPLATES) + "/4.s", OpenInputFile);
  int comments = 0;
  for (const std::string& line : LinesOf(four)) {
    if (!line.starts_with("#")) continue;
    ++comments;
    EXPECT_EQ(line.find("c1"), std::string_view::npos) << line;
  }
  // Without this the test would pass on a 4.s with no comment line at all, having looked at
  // nothing.
  EXPECT_GT(comments, 0);
}

}  // namespace
}  // namespace cubegen
