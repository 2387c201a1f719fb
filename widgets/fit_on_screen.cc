#include "widgets/fit_on_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cubegen {

namespace {

// One axis: a span [start, start + length) fitted into [first, first + room).
void FitSpan(int& start, int& length, int first, int room) {
  length = std::min(length, std::max(room, 0));
  // Past the far edge first, then before the near one: when the span is as
  // long as the room, both give `first`.
  start = std::min(start, first + room - length);
  start = std::max(start, first);
}

// `length` at `scale`, rounded down; a product that misses a whole number
// only by the error of the division that gave the scale counts as it.
int ScaledLength(int length, double scale) {
  return static_cast<int>(std::floor(length * scale + 1e-9));
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

ScreenRect FitOnScreen(const ScreenRect& designed, const ScreenRect& available) {
  ScreenRect fitted = designed;
  FitSpan(fitted.x, fitted.width, available.x, available.width);
  FitSpan(fitted.y, fitted.height, available.y, available.height);
  return fitted;
}

FormPlacement PlaceForm(const ScreenRect& designed, int frameWidth, int frameHeight,
                        const ScreenRect& available) {
  if (designed.width <= available.width && designed.height <= available.height) {
    return {FitOnScreen(designed, available), 1};
  }
  const int clientWidth = std::max(designed.width - frameWidth, 1);
  const int clientHeight = std::max(designed.height - frameHeight, 1);
  const double scale =
      std::clamp(std::min(static_cast<double>(available.width - frameWidth) / clientWidth,
                          static_cast<double>(available.height - frameHeight) / clientHeight),
                 0.0, 1.0);
  // Rounded down, so that the scaled client area and its frame fit.
  const ScreenRect scaled{designed.x, designed.y, ScaledLength(clientWidth, scale) + frameWidth,
                          ScaledLength(clientHeight, scale) + frameHeight};
  return {FitOnScreen(scaled, available), scale};
}

ScreenRect ScaledBy(const ScreenRect& bounds, double scale) {
  // Each edge rounded down, the far ones as the area's own edge is.
  const auto edge = [scale](int at) { return ScaledLength(at, scale); };
  const int x = edge(bounds.x);
  const int y = edge(bounds.y);
  return {x, y, edge(bounds.x + bounds.width) - x, edge(bounds.y + bounds.height) - y};
}

ScreenRect MoveOff(const ScreenRect& dialog, const ScreenRect& shown, const ScreenRect& available) {
  if (!Overlap(dialog, shown)) return dialog;
  struct Move {
    int start;  // where the moved side then starts
    bool vertical;
  };
  // Up and down first: a match is a line's width, and its line is what the
  // reader follows.
  const Move moves[] = {
      {shown.y - dialog.height, true},
      {shown.y + shown.height, true},
      {shown.x - dialog.width, false},
      {shown.x + shown.width, false},
  };
  ScreenRect best = dialog;
  int least = -1;
  for (const Move& move : moves) {
    const int first = move.vertical ? available.y : available.x;
    const int room = move.vertical ? available.height : available.width;
    const int length = move.vertical ? dialog.height : dialog.width;
    if (move.start < first || move.start + length > first + room) continue;
    const int distance = std::abs(move.start - (move.vertical ? dialog.y : dialog.x));
    if (least >= 0 && distance >= least) continue;
    least = distance;
    best = dialog;
    (move.vertical ? best.y : best.x) = move.start;
  }
  return best;
}

}  // namespace cubegen
