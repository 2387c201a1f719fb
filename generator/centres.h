#pragma once
// The centres: for every cube, its centre as the midpoint of its corners blb
// and trf, and the six predicates that tell which outer faces it lies on.

#include "core/line_sink.h"

namespace cubegen {

/// Appends the eleven lines of every cube 1..27 (297 lines).
void AppendCentres(LineSink& script);

}  // namespace cubegen
