/*
 * Checks which of the names that generated lines use are mentioned in the four templates.
 * RequiredNames gives the names by kind; the fixture writes four small templates, CheckTemplates
 * loads them and returns the missing names, and Missing turns that result into lines a case can
 * state in full. Many cases rest on one rule: 4.s is copied for each of the 27 cubes with every
 * "c1" in it rewritten for that cube, while a cube name in 1.s counts as it stands. The last tests
 * hold the example set to the same check.
 */
#include "generator/name_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/errors.h"
#include "core/tstrings.h"
#include "generator/run.h"
#include "test_util.h"

namespace cubegen {
namespace {

namespace fs = std::filesystem;

// "c" + n + suffix for n = from..to, joined by spaces.
std::string Cubes(int from, int to, const std::string& suffix) {
  std::string out;
  // The list has no leading blank, so callers add their own between two lists: Cubes(1, 3,
  // "_rotate") is "c1_rotate c2_rotate c3_rotate". With `from` above `to` it is empty.
  for (int n = from; n <= to; ++n) out += (out.empty() ? "c" : " c") + std::to_string(n) + suffix;
  return out;
}

// Every corner coordinate name, cube by cube.
std::string AllCorners() {
  std::string all;
  for (int n = 1; n <= 27; ++n) {
    // The order, cube then corner then axis, is part of the expectation, as the names are compared
    // as one string. There are 27 * 8 * 3 = 648 of them.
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
  // When `from` is absent, find gives npos and replace throws std::out_of_range, so a case cannot
  // run on unchanged text by mistake.
  return text.replace(text.find(from), from.size(), to);
}

// The result as one line per kind with missing names: "<title>: <names>".
std::vector<std::string> Missing(const CheckResult& result) {
  std::vector<std::string> lines;
  for (const auto& group : result.groups) {
    if (group.missing.empty()) continue;
    std::string line = group.title + ":";
    for (const auto& name : group.missing) line += " " + name;
    lines.push_back(line);
  }
  return lines;
}

TEST(RequiredNamesTest, SixKindsOf716DistinctNames) {
  const auto& kinds = RequiredNames();
  // Stops the test on another count, as the loop below indexes `expected` by the same k.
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
    // Fatal too: front() and back() need a name to return, and the slice at the end needs at least
    // 27.
    ASSERT_EQ(kinds[k].names.size(), expected[k].count);
    EXPECT_EQ(kinds[k].names.front(), expected[k].first);
    EXPECT_EQ(kinds[k].names.back(), expected[k].last);
    all.insert(kinds[k].names.begin(), kinds[k].names.end());
  }
  // The counts add up to 648 + 17 + 6 + 12 + 6 + 27 = 716. The set drops duplicates, so the same
  // size means that no name occurs twice, even across kinds.
  EXPECT_EQ(all.size(), 716u);
  EXPECT_EQ(kinds[1].names,
            (std::vector<std::string>{"t0", "t11", "t12", "t13", "t14", "t21", "t22", "t23", "t24",
                                      "t31", "t32", "t33", "t34", "t41", "t42", "t43", "t44"}));
  EXPECT_EQ(kinds[4].names,
            (std::vector<std::string>{"xsina", "xcosa", "ysina", "ycosa", "zsina", "zcosa"}));
  // Each cube has 8 * 3 = 24 corner names, so cube 2 begins at index 24.
  EXPECT_EQ(std::vector<std::string>(kinds[0].names.begin() + 24, kinds[0].names.begin() + 27),
            (std::vector<std::string>{"c2_blf_x", "c2_blf_y", "c2_blf_z"}));
}

class NameCheckTest : public testing::TempDirTest {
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
  // Cube 1's 24 names are enough for all 648, since each copy of 4.s gets its own cube number in
  // place of the 1. A case below replaces c1_blf_x together with the blank after it, so that blank
  // has to stay.
  static constexpr const char* kFourCorners =
      "c1_blf_x c1_blf_y c1_blf_z c1_brf_x c1_brf_y c1_brf_z c1_trf_x c1_trf_y c1_trf_z\n"
      "c1_tlf_x c1_tlf_y c1_tlf_z c1_blb_x c1_blb_y c1_blb_z c1_brb_x c1_brb_y c1_brb_z\n"
      "c1_trb_x c1_trb_y c1_trb_z c1_tlb_x c1_tlb_y c1_tlb_z\n";
  static constexpr const char* kFourRotate = "proc c1_rotate\n";

  CheckResult Check(const std::string& t1, const std::string& t2, const std::string& t3,
                    const std::string& t4) {
    testing::WriteTemplates(dir_, t1, t2, t3, t4);
    return CheckTemplates(dir_);
  }
};

TEST_F(NameCheckTest, CompleteSetMissesNothing) {
  const CheckResult result = Check(kOne, kTwo, kThree, std::string(kFourCorners) + kFourRotate);
  EXPECT_EQ(result.RequiredCount(), 716);
  EXPECT_EQ(result.MissingCount(), 0);
  EXPECT_EQ(Missing(result), std::vector<std::string>{});
}

// The rewriting decides the last cases. c15_rotate holds "c1", so cube 1's copy reads c15_rotate,
// cube 2's c25_rotate and cube 3's c35_rotate: of the 27 names, just those of cubes 15 and 25 are
// covered. c2_rotate holds no "c1" and is the same in each copy. proc_c1_rotate is rewritten as
// well, but proc_c2_rotate is one longer word and mentions no required name.
TEST_F(NameCheckTest, ListsExactlyTheNamesNoTemplateLineMentions) {
  const std::string corners = kFourCorners;
  const std::string four = corners + kFourRotate;
  const struct {
    const char* what;
    std::string t1, t2, t3, t4;
    // In the order of the kinds, then of the names within a kind; a kind with nothing missing has
    // no entry.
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
    // Called for the files it writes, its result unused: each pass starts from four templates and
    // then lacks one. That 4.s has no corners here does not matter, as the load fails before any
    // missing name is reported.
    Check(kOne, kTwo, kThree, kFourRotate);
    fs::remove(Path(missing));
    try {
      CheckTemplates(dir_);
      // Reached when nothing was thrown; an exception of another type leaves the test body and
      // fails the test there.
      ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
      EXPECT_STREQ(e.what(), ("Cannot open file " + Path(missing)).c_str());
    }
  }
}

TEST_F(NameCheckTest, ReportWritesEveryMissingNameGroupedByKind) {
  EXPECT_EQ(FormatCheckReport(Check(kOne, kTwo, kThree, kFourCorners + std::string(kFourRotate))),
            "All 716 names that the generated lines use are mentioned in the templates.\n");
  // Worked out by hand: nine names of nine characters fill 91 columns, nine
  // of ten fill exactly 100.
  EXPECT_EQ(FormatCheckReport(Check("xsina xcosa ysina ycosa", kTwo, kThree, kFourCorners)),
            "29 of the 716 names that the generated lines use are mentioned in no template.\n"
            "rotation variables: 2 of 6 missing\n"
            "  zsina zcosa\n"
            "rotation procedures: 27 of 27 missing\n"
            "  c1_rotate c2_rotate c3_rotate c4_rotate c5_rotate c6_rotate c7_rotate c8_rotate "
            "c9_rotate\n"
            "  c10_rotate c11_rotate c12_rotate c13_rotate c14_rotate c15_rotate c16_rotate "
            "c17_rotate c18_rotate\n"
            "  c19_rotate c20_rotate c21_rotate c22_rotate c23_rotate c24_rotate c25_rotate "
            "c26_rotate c27_rotate\n");
}

TEST(ExampleTemplatesTest, ExampleSetMentionsEveryName) {
  const CheckResult result = CheckTemplates(CUBEGEN_EXAMPLE_TEMPLATES);
  EXPECT_EQ(FormatCheckReport(result),
            "All 716 names that the generated lines use are mentioned in the templates.\n");
}

TEST(ExampleTemplatesTest, Example4sCommentsHoldNoPlaceholder) {
  // Every "c1" in 4.s is rewritten in each copy, so a comment that held one
  // would read differently for every cube.
  TStrings four;
  LoadTemplateFile(four, std::string(CUBEGEN_EXAMPLE_TEMPLATES) + "/4.s");
  int comments = 0;
  for (int i = 0; i < four.Count(); ++i) {
    // A comment here is a line with # in its first column.
    if (!four[i].starts_with("#")) continue;
    ++comments;
    EXPECT_EQ(four[i].find("c1"), std::string_view::npos) << four[i];
  }
  // Without this the test would pass on a file with no such comments at all.
  EXPECT_GT(comments, 0);
}

}  // namespace
}  // namespace cubegen
