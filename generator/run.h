#pragma once
// The generation run: the whole script, section by section, from the four
// templates in the template folder and the blocks generated for each cube.

#include <functional>
#include <string>
#include <string_view>

#include "platform/tstrings.h"

namespace cubegen {

/// Clears `script` and appends the script to it. Every template is read
/// through `staging` (4.s afresh for each cube), so afterwards `staging`
/// holds the last template loaded. A failed load (EFOpenError, or
/// EOutOfCapacity) ends the run there: what was appended stays in `script`
/// and `staging` keeps the last load that succeeded.
void GenerateScript(TStrings& script, TStrings& staging, std::string_view templateDir);

/// How a template is read into the staging list: the run passes the list
/// and the template path. Tests put their own in to fail a chosen load.
using TemplateLoader = std::function<void(TStrings& staging, const std::string& path)>;

/// As above, reading every template through `load`.
void GenerateScript(TStrings& script, TStrings& staging, std::string_view templateDir,
                    const TemplateLoader& load);

}  // namespace cubegen
