#pragma once
// The vertex declarations: the switch to their notation, then the eight
// corner vertices of every cube, each with its three coordinate names.

#include "core/line_sink.h"
#include "generator/cube_model.h"
#include "generator/template_names.h"

namespace cubegen {

/// The names the declarations use that the templates must define: the
/// three coordinates of every corner, per cube, in declaration order.
TemplateNames VerticesUse();

/// The lines AppendVertexDeclarations writes: the three that switch the
/// notation, then for every cube one line per corner and an empty line
/// after the front and after the back corners.
inline constexpr int kVertexLines = 3 + kCubeCount * (static_cast<int>(kCornerCodes.size()) + 2);
static_assert(kVertexLines == 273);

/// Appends the three opening lines and the ten lines of every cube
/// (kVertexLines).
void AppendVertexDeclarations(LineSink& script);

}  // namespace cubegen
