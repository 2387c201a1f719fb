#pragma once
// The face polygons: every cube as six textured face polygons with materials,
// gathered into one object. Inner faces get a full polygon too; only their
// texture points ("t0") tell them apart.

#include "core/line_sink.h"
#include "generator/template_names.h"

namespace cubegen {

/// The names the geometry uses that the templates must define: every
/// texture vertex its corners name (t0 first, then by grid point) and the
/// material of every face.
TemplateNames GeometryUse();

/// Appends the 75-line geometry block of every cube 1..27 (2025 lines).
void AppendGeometry(LineSink& script);

}  // namespace cubegen
