#include "widgets/fit_on_screen.h"

#include <algorithm>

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

}  // namespace

ScreenRect FitOnScreen(const ScreenRect& designed, const ScreenRect& available) {
  ScreenRect fitted = designed;
  FitSpan(fitted.x, fitted.width, available.x, available.width);
  FitSpan(fitted.y, fitted.height, available.y, available.height);
  return fitted;
}

}  // namespace cubegen
