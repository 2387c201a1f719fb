#pragma once
// Where a window goes when the place it was designed for does not fit the
// screen, and at what scale a form is then laid out: rules on plain
// rectangles, so that any toolkit's window and the save dialog share them
// and a test can walk them with a table.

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

/// Where a form goes, and the scale its client area (every control and the
/// font) is laid out at: 1 as designed.
struct FormPlacement {
  ScreenRect outer;
  double scale = 1;
  bool operator==(const FormPlacement&) const = default;
};

/// The placement of a form designed with the outer rectangle `designed`,
/// whose frame (title bar and borders, which keep their size) takes
/// `frameWidth` and `frameHeight` of it, on a work area `available`. Where
/// the designed rectangle fits, it is FitOnScreen's at scale 1. Otherwise
/// the client area shrinks, both sides alike, to the largest scale at which
/// it fits with the frame around it, and that rectangle is placed by
/// FitOnScreen; every control then lies whole inside it.
FormPlacement PlaceForm(const ScreenRect& designed, int frameWidth, int frameHeight,
                        const ScreenRect& available);

/// Where a dialog whose frame is `dialog` goes so that it leaves `shown` (the
/// match it found, both on the screen) in view, as editors move their find
/// dialog: where it covers nothing of it, unchanged; otherwise moved straight
/// up, down, left or right, by the least of those moves that clears `shown`
/// and keeps the dialog whole on the work area `available` along the way it
/// moves, up or down before left or right at the same distance. Unchanged
/// when no such move exists.
ScreenRect MoveOff(const ScreenRect& dialog, const ScreenRect& shown, const ScreenRect& available);

/// `bounds` (in a client area) at `scale`: its edges scaled and rounded, so
/// that controls side by side stay so and none grows past the area's edge.
ScreenRect ScaledBy(const ScreenRect& bounds, double scale);

}  // namespace cubegen
