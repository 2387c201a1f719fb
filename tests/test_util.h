#pragma once
// Small helpers shared by the test programs.

#include <string>

#include "platform/tstrings.h"

namespace cubegen::testing {

/// Lines [from, from + count) of `list`, each followed by "\n", so an
/// expected block reads as a raw string literal.
inline std::string Block(const TStrings& list, int from, int count) {
  std::string out;
  for (int i = from; i < from + count; ++i) {
    out += list[i];
    out += '\n';
  }
  return out;
}

/// Every line of `list`, each followed by "\n".
inline std::string Block(const TStrings& list) { return Block(list, 0, list.Count()); }

}  // namespace cubegen::testing
