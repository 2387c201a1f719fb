/*
 * Checks that CubeCopies puts a cube's number in place of the 1 in every "c1" of a text and leaves
 * the rest alone. One table drives two passes: each line alone through a fresh object, then all
 * lines joined with CR LF through a single object asked for several cubes. That object is next
 * prepared with a short text and again with the full one, so leftovers of an earlier preparation
 * would show. Line breaks count as text between a c and a 1.
 */
#include "generator/cube_copies.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "test_util.h"

namespace cubegen {
namespace {

// The result becomes a string of its own while the temporary CubeCopies still lives; it is gone
// once the statement ends.
std::string Copy(std::string_view line, int n) {
  return std::string(CubeCopies(std::string(line)).For(n));
}

struct PlaceholderCase {
  const char* line;
  const char* cube1;
  const char* cube5;
  const char* cube12;
};

TEST(CubeCopiesTest, PlaceholderRule) {
  // Only the 1 directly after a lower-case c changes, and digits behind it stay: for cube 5, c15_x
  // becomes c55_x, while c2_x and C1 hold.
  const PlaceholderCase cases[] = {
      {"c1", "c1", "c5", "c12"},
      {"c10", "c10", "c50", "c120"},
      {"c11", "c11", "c51", "c121"},
      {"cc1", "cc1", "cc5", "cc12"},
      {"1c1", "1c1", "1c5", "1c12"},
      {"c1c1", "c1c1", "c5c5", "c12c12"},
      {"calc1", "calc1", "calc5", "calc12"},
      {"c15_x", "c15_x", "c55_x", "c125_x"},
      {"c2_x", "c2_x", "c2_x", "c2_x"},
      {"C1", "C1", "C1", "C1"},
      {"c 1", "c 1", "c 1", "c 1"},
      {"1", "1", "1", "1"},
      {"c", "c", "c", "c"},
      {"", "", "", ""},
      {"c1c", "c1c", "c5c", "c12c"},
      {"cc11c1", "cc11c1", "cc51c5", "cc121c12"},
      {"\tc1_rotate(); ", "\tc1_rotate(); ", "\tc5_rotate(); ", "\tc12_rotate(); "},
      {"proc c1_rotate { c1_x = 1; }", "proc c1_rotate { c1_x = 1; }",
       "proc c5_rotate { c5_x = 1; }", "proc c12_rotate { c12_x = 1; }"},
  };
  for (const PlaceholderCase& c : cases) {
    EXPECT_EQ(Copy(c.line, 1), c.cube1) << c.line;
    EXPECT_EQ(Copy(c.line, 5), c.cube5) << c.line;
    EXPECT_EQ(Copy(c.line, 12), c.cube12) << c.line;
  }
  EXPECT_EQ(Copy("c1", 27), "c27");

  // The copies prepared once from all the lines give the same lines, for
  // cubes of one and two digits in any order, and again when prepared anew
  // over the memory of those copies.
  std::string text, cube1, cube5, cube12;
  for (const PlaceholderCase& c : cases) {
    text += std::string(c.line) + "\r\n";
    cube1 += std::string(c.cube1) + "\r\n";
    cube5 += std::string(c.cube5) + "\r\n";
    cube12 += std::string(c.cube12) + "\r\n";
  }
  CubeCopies copies(text);
  // Cube 12 is asked for first and last, so a copy spoiled by serving the shorter numbers in
  // between would fail.
  for (const auto& [n, expected] : {std::pair{12, cube12}, {5, cube5}, {1, cube1}, {12, cube12}}) {
    EXPECT_EQ(copies.For(n), expected) << "cube " << n;
  }
  copies.Prepare("c1 c1\r\n");
  EXPECT_EQ(copies.For(5), "c5 c5\r\n");
  copies.Prepare(text);
  for (const auto& [n, expected] : {std::pair{5, cube5}, {12, cube12}, {1, cube1}}) {
    EXPECT_EQ(copies.For(n), expected) << "cube " << n << " prepared anew";
  }
  EXPECT_EQ(CubeCopies("c1\r\n").For(27), "c27\r\n");
  EXPECT_EQ(CubeCopies().For(3), "");
}

TEST(CubeCopiesTest, ATemplateReadInLinesIsCopiedLineByLine) {
  TStrings tmpl;
  tmpl.SetText("x c\n1 y\nc1\n\n");  // a "c" ending one line and a "1" starting the next
  CubeCopies copies(tmpl.Text());
  EXPECT_EQ(copies.For(12), "x c\r\n1 y\r\nc12\r\n\r\n");
}

}  // namespace
}  // namespace cubegen
