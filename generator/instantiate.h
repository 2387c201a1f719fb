#pragma once
// Section H: template 4.s is the script of cube 1, copied once for every
// cube with each placeholder "c1" turned into that cube's prefix.

#include <string>
#include <string_view>
#include <vector>

#include "platform/line_sink.h"
#include "platform/tstrings.h"

namespace cubegen {

/// Writes into `out` the copy of template line `line` for the cube whose
/// number reads `number` in decimal: every "1" directly preceded by "c" in
/// `line` (the line as read, never the copy) becomes `number`; every other
/// byte passes unchanged. Lines joined by CR LF may be passed at once: no
/// placeholder spans a line break.
void InstantiateLine(std::string_view line, std::string_view number, std::string& out);

/// Appends the copy of every line of `tmpl` for cube n, one line per
/// template line, in order.
void AppendCubeCopy(LineSink& script, const TStrings& tmpl, int n);

/// The copies of one template for every cube, made from two forms prepared
/// once: the copy for cube 1 (the template itself) and the copy for cube 10,
/// each with the places of the cube number noted. The copy for any other
/// cube is one of the two with its digits put in: cube numbers of one digit
/// fit the first form, those of two digits the second.
class CubeCopies {
 public:
  /// Prepares the copies of `text`, whole lines each followed by CR LF,
  /// which becomes the first form.
  explicit CubeCopies(std::string text = {});

  /// The copy for cube n (1 to 99), every line followed by CR LF; valid
  /// until the next call.
  std::string_view For(int n);

 private:
  std::string one_;  // the copy for cube 1
  std::string two_;  // the copy for cube 10
  // Where the k-th cube number starts in two_; in one_ it starts k bytes
  // earlier, one digit shorter for each number before it.
  std::vector<std::size_t> numbers_;
};

}  // namespace cubegen
