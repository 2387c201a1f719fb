#pragma once
// Section H: template 4.s is the script of cube 1, copied once for every
// cube with each placeholder "c1" turned into that cube's prefix.

#include <string>
#include <string_view>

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
void AppendCubeCopy(TStrings& script, const TStrings& tmpl, int n);

}  // namespace cubegen
