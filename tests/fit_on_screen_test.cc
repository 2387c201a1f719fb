// Where the window's frame goes on a screen that may be too small for it.

#include "widgets/fit_on_screen.h"

#include <gtest/gtest.h>

#include <ostream>

namespace cubegen {

// GoogleTest prints a failed comparison through this operator, as in "104,120 696x480". It stays
// outside the unnamed namespace so that lookup by the argument's type finds it.
std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

namespace {

// The two axes are fitted separately, so a frame too wide for the area loses width but keeps its
// top and height.
TEST(FitOnScreenTest, MovesFirstAndShrinksOnlyWhatCannotFit) {
  const ScreenRect form{245, 140, 696, 480};
  struct Case {
    const char* what;
    ScreenRect designed;
    ScreenRect available;
    ScreenRect fitted;
  };
  // On 800x600 the form would end at 245 + 696 = 941 and 140 + 480 = 620, so it moves to 800 - 696
  // = 104 and 600 - 480 = 120.
  const Case cases[] = {
      {"fits: holds", form, {0, 0, 1280, 1024}, form},
      {"fits edge to edge: holds", {0, 0, 1280, 800}, {0, 0, 1280, 800}, {0, 0, 1280, 800}},
      {"past the right and bottom edges: moves in", form, {0, 0, 800, 600}, {104, 120, 696, 480}},
      {"under a top panel: moves down", {245, 10, 696, 480}, {0, 32, 1280, 768},
       {245, 32, 696, 480}},
      {"left of and above the area: moves in", {-50, -20, 696, 480}, {0, 0, 1280, 1024},
       {0, 0, 696, 480}},
      {"area not at the origin", form, {1280, 100, 1024, 768}, {1280, 140, 696, 480}},
      {"too wide only: shrinks that way, keeps its top", {245, 140, 1400, 480},
       {0, 0, 1280, 1024}, {0, 140, 1280, 480}},
      {"twice the scale on 1280x800: fills the area", form, {0, 0, 640, 400}, {0, 0, 640, 400}},
      {"no area at all", form, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitOnScreen(c.designed, c.available), c.fitted) << c.what;
  }
}

}  // namespace
}  // namespace cubegen
