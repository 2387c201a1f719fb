#pragma once
// The vertex declarations: the switch to their notation, then the eight
// corner vertices of every cube, each with its three coordinate names.

#include "core/line_sink.h"
#include "generator/template_names.h"

namespace cubegen {

/// The names the declarations use that the templates must define: the
/// three coordinates of every corner, per cube, in declaration order.
TemplateNames VerticesUse();

/// Appends the three opening lines and the ten lines of every cube (273 lines).
void AppendVertexDeclarations(LineSink& script);

}  // namespace cubegen
