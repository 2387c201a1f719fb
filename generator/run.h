#pragma once
// The generation run: the whole script, section by section, from the four
// templates and the blocks generated for each cube. One sequence of sections
// serves the window, which reads the templates through its staging list (4.s
// afresh for each cube), and the command, which reads each template once.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/line_sink.h"
#include "core/tstrings.h"

namespace cubegen {

/// The templates the script takes as they stand, in the order it takes them.
enum PlainTemplate : std::size_t { kTemplate1, kTemplate2, kTemplate3, kPlainTemplateCount };

/// The file name of each plain template, by PlainTemplate.
inline constexpr std::string_view kPlainTemplateNames[kPlainTemplateCount] = {"1.s", "2.s",
                                                                              "3.s"};

/// The template copied for every cube, its placeholders filled in.
inline constexpr std::string_view kCubeTemplateName = "4.s";

/// Where the run takes the template text from.
class TemplateSource {
 public:
  virtual ~TemplateSource() = default;

  /// Appends the lines of the plain template `which`.
  virtual void AppendTemplate(PlainTemplate which, LineSink& script) = 0;

  /// Appends the copy of 4.s for cube n.
  virtual void AppendCubeCopy(int n, LineSink& script) = 0;
};

/// Appends the whole script to `script`, section by section, taking the
/// templates from `templates`. What `templates` or `script` raises ends the
/// run there; what was appended stays.
void WriteScript(TemplateSource& templates, LineSink& script);

/// How a template is read into a line list: the run passes the list and the
/// template path. Tests put their own in to fail a chosen load.
using TemplateLoader = std::function<void(TStrings& staging, const std::string& path)>;

/// Replaces the lines of `list` with those of the file at `path`, read by the
/// reading rule (TStrings::LoadFrom). Raises EFOpenError(path) when the file
/// cannot be opened or read or is not a regular file, EOutOfCapacity when it
/// is too large; the list is then unchanged.
void LoadTemplateFile(TStrings& list, const std::string& path);

/// The window's run: clears `script` and appends the script to it. Every
/// template is read through `staging` (4.s afresh for each cube), so
/// afterwards `staging` holds the last template loaded. A failed load
/// (EFOpenError, or EOutOfCapacity) ends the run there: what was appended
/// stays in `script` and `staging` keeps the last load that succeeded.
void GenerateScript(TStrings& script, TStrings& staging, std::string_view templateDir,
                    const TemplateLoader& load = LoadTemplateFile);

}  // namespace cubegen
