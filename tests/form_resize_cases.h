#pragma once
// The window resized, as both toolkits' tests ask it: sizes asked for
// (frame included) and the frame each gives, from the form's designed size
// (app/form1.h). Larger freely; never smaller than designed along either
// side, so that no control is cut off.

#include <vector>

#include "app/form1.h"

namespace cubegen::testing {

struct ResizeCase {
  int askedWidth, askedHeight;
  int width, height;  // of the frame it gets
};

inline std::vector<ResizeCase> Form1ResizeCases() {
  const int w = kForm1.outer.width;
  const int h = kForm1.outer.height;
  return {
      {w + 304, h + 320, w + 304, h + 320},  // larger both ways: as asked
      {200, 150, w, h},                      // smaller both ways: as designed
      {w + 204, 300, w + 204, h},            // wider but lower: only wider
      {500, h + 220, w, h + 220},            // higher but narrower: only higher
      {w, h, w, h},
  };
}

}  // namespace cubegen::testing
