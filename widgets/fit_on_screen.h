#pragma once
// Where a window goes when the place it was designed for does not fit the
// screen: a rule on plain rectangles, so that any toolkit's window and the
// save dialog share it and a test can walk it with a table.

namespace cubegen {

/// A rectangle on the screen: its top-left corner and its size.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

/// The rectangle a window's frame takes when it was designed as `designed`
/// and the screen offers `available` (the work area, without panels). Where
/// the designed rectangle fits, it holds unchanged. Otherwise it moves, along
/// each axis by the least that brings it inside; only a side longer than the
/// available one is shortened, to that length, and then starts at its edge.
ScreenRect FitOnScreen(const ScreenRect& designed, const ScreenRect& available);

}  // namespace cubegen
