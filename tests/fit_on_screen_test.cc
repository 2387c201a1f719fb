// Where the window's frame goes on a screen that may be too small for it.

#include "widgets/fit_on_screen.h"

#include <gtest/gtest.h>

#include <ostream>

namespace cubegen {

// Kept outside the unnamed namespace so that argument-dependent lookup finds it from inside
// GoogleTest. A failed comparison then prints a rectangle as "245,140 696x480" instead of its raw
// bytes, and the scaling test below can stream its bounds as the label of a case.
std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

namespace {

// The two axes are settled apart. A side longer than the area is cut to the area's length, then
// the position is pulled in just far enough for that side to end inside. On 800x600 the form goes
// to x = 800 - 696 = 104 and y = 600 - 480 = 120, at its full size. With a width of 1400 on 1280,
// x becomes 0 and the width 1280, while y stays 140.
TEST(FitOnScreenTest, MovesFirstAndShrinksOnlyWhatCannotFit) {
  const ScreenRect form{245, 140, 696, 480};
  struct Case {
    const char* what;
    ScreenRect designed;
    ScreenRect available;
    ScreenRect fitted;
  };
  const Case cases[] = {
      {"fits: holds", form, {0, 0, 1280, 1024}, form},
      {"fits edge to edge: holds", {0, 0, 1280, 800}, {0, 0, 1280, 800}, {0, 0, 1280, 800}},
      {"past the right and bottom edges: moves in", form, {0, 0, 800, 600}, {104, 120, 696, 480}},
      {"under a top panel: moves down",
       {245, 10, 696, 480},
       {0, 32, 1280, 768},
       {245, 32, 696, 480}},
      {"left of and above the area: moves in",
       {-50, -20, 696, 480},
       {0, 0, 1280, 1024},
       {0, 0, 696, 480}},
      {"area not at the origin", form, {1280, 100, 1024, 768}, {1280, 140, 696, 480}},
      {"too wide only: shrinks that way, keeps its top",
       {245, 140, 1400, 480},
       {0, 0, 1280, 1024},
       {0, 140, 1280, 480}},
      {"twice the scale on 1280x800: fills the area", form, {0, 0, 640, 400}, {0, 0, 640, 400}},
      {"no area at all", form, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitOnScreen(c.designed, c.available), c.fitted) << c.what;
  }
}

// The frame keeps its size and only the client inside it scales, by the smaller of the two ratios
// of free to designed client size, and never above 1. In the 200% case the height gives (760 - 39)
// / (960 - 39) = 721/921 and the width 1264/1376, so the height decides. The client width 1376
// becomes 1077, rounded down, and with the 16 of the frame 1093. The result is then moved in as
// FitOnScreen does: x = 1280 - 1093 = 187.
TEST(FitOnScreenTest, FormTooLargeForTheAreaIsLaidOutSmaller) {
  const ScreenRect form{245, 140, 696, 480};
  struct Case {
    const char* what;
    ScreenRect designed;
    // What the frame adds to the client along each axis, both sides together. It is part of the
    // designed outer size, so it comes off before the ratio is taken and goes back on after.
    int frameWidth, frameHeight;
    ScreenRect available;
    FormPlacement placed;
  };
  const Case cases[] = {
      {"fits: as FitOnScreen, at scale 1",
       form,
       8,
       30,
       {0, 0, 800, 600},
       {{104, 120, 696, 480}, 1}},
      {"fits edge to edge: scale 1", form, 8, 30, {0, 0, 696, 480}, {{0, 0, 696, 480}, 1}},
      // Twice the scale on 1280x800 with a 40-pixel panel: 640x380 free; a
      // client of 696x450 scales to 360/450 in height, 556 wide.
      {"too high: the height decides", form, 0, 30, {0, 0, 640, 390}, {{84, 0, 556, 390}, 0.8}},
      {"too wide only: the width decides",
       {0, 0, 1400, 480},
       0,
       0,
       {0, 0, 1280, 1024},
       {{0, 0, 1280, 438}, 1280.0 / 1400}},
      // 192 dots per inch on 1280x800 above a 40-pixel task bar: a client
      // of 1376x921 in a 16x39 frame, 1264x721 free.
      {"Windows at 200% on 1280x800",
       {490, 280, 1392, 960},
       16,
       39,
       {0, 0, 1280, 760},
       {{187, 0, 1093, 760}, 721.0 / 921}},
  };
  for (const Case& c : cases) {
    const FormPlacement placed = PlaceForm(c.designed, c.frameWidth, c.frameHeight, c.available);
    EXPECT_EQ(placed.outer, c.placed.outer) << c.what;
    // Expected scales are written as quotients, such as 1280.0 / 1400, because a rounded decimal
    // would miss the few units in the last place that this comparison allows.
    EXPECT_DOUBLE_EQ(placed.scale, c.placed.scale) << c.what;
  }
}

// Left and right edges are scaled and rounded down, and the width is their difference; top and
// bottom go the same way. At 0.3 the second control runs from 22.5, cut to 22, to 150 * 0.3 = 45,
// so it is 23 wide. Scaling its width alone would give 22 and could open gaps between neighbours.
TEST(FitOnScreenTest, ControlsScaleByTheirEdges) {
  const struct {
    ScreenRect bounds;
    double scale;
    ScreenRect scaled;
  } cases[] = {
      {{24, 16, 393, 353}, 1, {24, 16, 393, 353}},
      {{24, 16, 393, 353}, 0.8, {19, 12, 314, 283}},
      {{48, 376, 75, 25}, 0.5, {24, 188, 37, 12}},
      // Side by side at 1, side by side scaled: the second starts where the
      // first ends.
      {{0, 0, 75, 25}, 0.3, {0, 0, 22, 7}},
      {{75, 0, 75, 25}, 0.3, {22, 0, 23, 7}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScaledBy(c.bounds, c.scale), c.scaled) << c.bounds;
}

// Four moves can clear the match: the dialog's far edge against the match's left or top, or its
// near edge against the match's right or bottom. Moves that leave the area drop out and the
// shortest of the rest wins. For the match at 740,360 left costs 20 pixels (740 - 360 = 380), down
// 76, up 80 and right 380. Rectangles that only share an edge do not overlap: the dialog ends at
// 300 + 140 = 440, where the second match begins.
TEST(FitOnScreenTest, ADialogMovesOffTheMatchByTheLeastMoveThatStaysOnTheArea) {
  const ScreenRect dialog{400, 300, 360, 140};
  const ScreenRect screen{0, 0, 1280, 1024};
  struct Case {
    const char* what;
    ScreenRect dialog;
    ScreenRect match;
    ScreenRect available;
    ScreenRect moved;
  };
  const Case cases[] = {
      {"covers nothing of it: stays", dialog, {100, 100, 50, 16}, screen, dialog},
      {"edges touching: stays", dialog, {450, 440, 50, 16}, screen, dialog},
      {"over its lower part: up", dialog, {450, 400, 60, 16}, screen, {400, 260, 360, 140}},
      {"over its upper part: down", dialog, {450, 310, 60, 16}, screen, {400, 326, 360, 140}},
      {"under its right edge: left, the least move",
       dialog,
       {740, 360, 40, 16},
       screen,
       {380, 300, 360, 140}},
      {"up would leave the area: down",
       {400, 0, 360, 140},
       {450, 20, 60, 16},
       screen,
       {400, 36, 360, 140}},
      {"area not at the origin",
       {1300, 10, 360, 140},
       {1320, 40, 50, 16},
       {1280, 0, 1280, 800},
       {1300, 56, 360, 140}},
      {"no move clears it on the area: stays",
       {200, 50, 360, 200},
       {0, 150, 800, 16},
       {0, 0, 800, 300},
       {200, 50, 360, 200}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveOff(c.dialog, c.match, c.available), c.moved) << c.what;
  }
}

}  // namespace
}  // namespace cubegen
