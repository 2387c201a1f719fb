#include "generator/template_file.h"

#include <string>

#include "core/errors.h"
#include "generator/script.h"
#include "platform/open_input_file.h"
#include "platform/path.h"

namespace cubegen {

std::vector<std::string> TemplatePaths(std::string_view folder) {
  std::vector<std::string> paths;
  for (const std::string_view name : kPlainTemplateNames) paths.push_back(JoinPath(folder, name));
  paths.push_back(JoinPath(folder, kCubeTemplateName));
  return paths;
}

void LoadTemplateFile(TStrings& list, const std::string& path) {
  try {
    list.LoadFrom(*OpenInputFile(path));
  } catch (const EOutOfCapacity&) {
    throw EOutOfCapacity("the template " + ShownPath(path) + " holds more than " +
                         std::to_string(list.Capacity()) + " bytes");
  }
}

}  // namespace cubegen
