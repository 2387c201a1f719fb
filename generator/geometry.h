#pragma once
// The face polygons: every cube as six textured face polygons with materials,
// gathered into one object. Inner faces get a full polygon too; only their
// texture points ("t0") tell them apart.

#include "core/line_sink.h"

namespace cubegen {

/// Appends the 75-line geometry block of every cube 1..27 (2025 lines).
void AppendGeometry(LineSink& script);

}  // namespace cubegen
