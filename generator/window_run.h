#pragma once
// The window's run: the script written into a line list, every template read
// through the staging list as the run reaches it (4.s afresh for each cube).

#include <string_view>

#include "core/tstrings.h"
#include "generator/script.h"
#include "generator/template_file.h"

namespace cubegen {

/// The window's run: clears `script` and appends the script to it. Every
/// template is read by `load` into `staging` (4.s afresh for each cube), so
/// afterwards `staging` holds the last template loaded. A failed load
/// (EFOpenError, or EOutOfCapacity) ends the run there: what was appended
/// stays in `script` and `staging` keeps the last load that succeeded.
void GenerateScript(TStrings& script, TStrings& staging, std::string_view templateDir,
                    const TemplateLoader& load);

}  // namespace cubegen
