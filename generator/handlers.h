#pragma once
// The face-turn handlers: the heading of the handler section and one procedure
// for each of the twelve face-turn buttons, which turns every cube whose
// face predicate holds.

#include <array>
#include <string_view>

#include "core/line_sink.h"
#include "generator/cube_model.h"
#include "generator/template_names.h"

namespace cubegen {

/// One face-turn button: its name, the rest of the face predicate after the
/// cube prefix (closing parenthesis included), and the line that sets the
/// six rotation variables for its turn.
struct FaceTurnButton {
  std::string_view name;
  std::string_view predicate;
  std::string_view rotation;
};

/// The twelve buttons in the order their procedures are written: plus faces
/// x, y, z, then minus faces, each clockwise before counter-clockwise.
inline constexpr int kFaceTurnButtonCount = 12;
extern const std::array<FaceTurnButton, kFaceTurnButtonCount> kFaceTurnButtons;

/// What follows a button's name in the observable its handler follows.
inline constexpr std::string_view kObservableSuffix = "_mouse_1";

/// What follows the cube prefix in the name of the procedure that turns it.
inline constexpr std::string_view kRotateSuffix = "_rotate";

/// The names the handlers use that the templates must define: every
/// button's observable, the variables the rotation lines assign (in their
/// order) and the rotation procedure, per cube.
TemplateNames HandlersUse();

/// The lines AppendHandlers writes: the five that open the section, then
/// for every button its procedure's four opening lines, five lines for
/// every cube and two closing lines.
inline constexpr int kHandlerLines = 5 + kFaceTurnButtonCount * (4 + 5 * kCubeCount + 2);
static_assert(kHandlerLines == 1697);

/// Appends the five opening lines and the twelve procedures (kHandlerLines).
void AppendHandlers(LineSink& script);

}  // namespace cubegen
