/*
 * Loads a list from a file held open only for that statement.
 */
#include "generator/template_file.h"

#include "platform/open_input_file.h"

namespace cubegen {

void LoadTemplateFile(TStrings& list, const std::string& path) {
  list.LoadFrom(*OpenInputFile(path));
}

}  // namespace cubegen
