#pragma once
// Reading a template into a line list. The generator opens no file itself:
// the program hands it the opener (the system's files, by the reading rule
// of platform/open_input_file.h), and a test hands it bytes held in memory.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_file.h"
#include "core/tstrings.h"

namespace cubegen {

/// Opens the template at `path` for reading. Raises EFOpenError(path) when
/// it cannot; a read of what it gives may raise it too.
using TemplateOpener = std::function<std::unique_ptr<InputFile>(const std::string& path)>;

/// How a run reads a template into a line list: the run passes the list and
/// the template path. Tests put their own in to fail a chosen load.
using TemplateLoader = std::function<void(TStrings& staging, const std::string& path)>;

/// The paths of the four templates in `folder`, 1.s to 4.s.
std::vector<std::string> TemplatePaths(std::string_view folder);

/// Replaces the lines of `list` with those of the template `open` gives for
/// `path`, read by the reading rule (TStrings::LoadFrom). Raises what `open`
/// and the reads raise (EFOpenError(path)), EOutOfCapacity naming the
/// template when it is too large; the list is then unchanged.
void LoadTemplate(TStrings& list, const std::string& path, const TemplateOpener& open);

/// The loader that reads every template by LoadTemplate through `open`.
TemplateLoader LoaderFor(TemplateOpener open);

}  // namespace cubegen
