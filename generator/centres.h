#pragma once
// The centres: for every cube, its centre as the midpoint of its corners blb
// and trf, and the six predicates that tell which outer faces it lies on.

#include <array>
#include <string_view>

#include "core/line_sink.h"
#include "generator/cube_model.h"
#include "generator/template_names.h"

namespace cubegen {

/// The corners whose midpoint is a cube's centre.
inline constexpr std::array<std::string_view, 2> kCentreCorners = {"blb", "trf"};

/// The names the centres use that the templates must define: the
/// coordinates of kCentreCorners, per cube.
TemplateNames CentresUse();

/// The lines AppendCentres writes: for every cube an empty line, its centre
/// on each axis, the plus and the minus face predicate of each axis, and an
/// empty line.
inline constexpr int kCentreLines = kCubeCount * (1 + 3 * static_cast<int>(kAxes.size()) + 1);
static_assert(kCentreLines == 297);

/// Appends the eleven lines of every cube 1..27 (kCentreLines).
void AppendCentres(LineSink& script);

}  // namespace cubegen
