#pragma once
// The script's sections in their order: the four templates with the blocks
// generated for each cube between them. Where the template text comes from
// is the caller's (TemplateSource): the window stages each load, the command
// reads each template once.

#include <cstddef>
#include <string_view>

#include "core/line_sink.h"
#include "generator/centres.h"
#include "generator/geometry.h"
#include "generator/handlers.h"
#include "generator/vertices.h"

namespace cubegen {

/// The templates the script takes as they stand, in the order it takes them.
enum PlainTemplate : std::size_t { kTemplate1, kTemplate2, kTemplate3, kPlainTemplateCount };

/// The file name of each plain template, by PlainTemplate.
inline constexpr std::string_view kPlainTemplateNames[kPlainTemplateCount] = {"1.s", "2.s", "3.s"};

/// The template copied for every cube, its placeholders filled in.
inline constexpr std::string_view kCubeTemplateName = "4.s";

/// All four templates, in the order the script takes them.
inline constexpr std::string_view kTemplateNames[kPlainTemplateCount + 1] = {
    kPlainTemplateNames[kTemplate1], kPlainTemplateNames[kTemplate2],
    kPlainTemplateNames[kTemplate3], kCubeTemplateName};

/// Where the run takes the template text from.
class TemplateSource {
 public:
  virtual ~TemplateSource() = default;

  /// Appends the lines of the plain template `which`.
  virtual void AppendTemplate(PlainTemplate which, LineSink& script) = 0;

  /// Appends the copy of 4.s for cube n.
  virtual void AppendCubeCopy(int n, LineSink& script) = 0;
};

/// The lines the generated blocks add to every script, whatever the
/// templates hold: the sections' own and the empty line before 3.s.
inline constexpr int kGeneratedLines =
    kCentreLines + kVertexLines + kGeometryLines + 1 + kHandlerLines;
static_assert(kGeneratedLines == 4293);

/// Appends the whole script to `script`, section by section, taking the
/// templates from `templates`. What `templates` or `script` raises ends the
/// run there; what was appended stays.
void WriteScript(TemplateSource& templates, LineSink& script);

}  // namespace cubegen
