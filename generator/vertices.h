#pragma once
// The vertex declarations: the switch to their notation, then the eight
// corner vertices of every cube, each with its three coordinate names.

#include "core/line_sink.h"

namespace cubegen {

/// Appends the three opening lines and the ten lines of every cube (273 lines).
void AppendVertexDeclarations(LineSink& script);

}  // namespace cubegen
