#pragma once
// Reading a template file into a line list, and the hook the runs take it
// by, so that a test fails any chosen load without touching the disk.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/tstrings.h"

namespace cubegen {

/// How a template is read into a line list: the run passes the list and the
/// template path. Tests put their own in to fail a chosen load.
using TemplateLoader = std::function<void(TStrings& staging, const std::string& path)>;

/// The paths of the four templates in `folder`, 1.s to 4.s.
std::vector<std::string> TemplatePaths(std::string_view folder);

/// Replaces the lines of `list` with those of the file at `path`, read by the
/// reading rule (TStrings::LoadFrom). Raises EFOpenError(path) when the file
/// cannot be opened or read or is not a regular file, EOutOfCapacity when it
/// is too large; the list is then unchanged.
void LoadTemplateFile(TStrings& list, const std::string& path);

}  // namespace cubegen
