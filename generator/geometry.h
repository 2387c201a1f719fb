#pragma once
// The face polygons: every cube as six textured face polygons with materials,
// gathered into one object. Inner faces get a full polygon too; only their
// texture points ("t0") tell them apart.

#include "core/line_sink.h"
#include "generator/cube_model.h"
#include "generator/template_names.h"

namespace cubegen {

/// The names the geometry uses that the templates must define: every
/// texture vertex its corners name (t0 first, then by grid point) and the
/// material of every face.
TemplateNames GeometryUse();

/// The lines AppendGeometry writes for every cube: its heading between two
/// empty lines, a polygon per face and an empty line, a geometry and a
/// texture vertex per face corner, the materials' heading between two empty
/// lines, a material per face and an empty line, the object and a line per
/// face that joins its polygon to it.
inline constexpr int kGeometryLines =
    kCubeCount *
    (3 + kFaceCount + 1 + 2 * kFaceCount * kFaceCornerCount + 3 + kFaceCount + 1 + 1 + kFaceCount);
static_assert(kGeometryLines == 27 * 75);

/// Appends the 75-line geometry block of every cube 1..27 (kGeometryLines).
void AppendGeometry(LineSink& script);

}  // namespace cubegen
