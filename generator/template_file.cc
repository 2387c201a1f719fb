/*
 * Names the four template files and adapts an opener into the loader a run calls for each of them.
 */
#include "generator/template_file.h"

#include <string>
#include <utility>

#include "core/errors.h"
#include "generator/script.h"
#include "platform/path.h"

namespace cubegen {

std::vector<std::string> TemplatePaths(std::string_view folder) {
  std::vector<std::string> paths;
  for (const std::string_view name : kPlainTemplateNames) paths.push_back(JoinPath(folder, name));
  paths.push_back(JoinPath(folder, kCubeTemplateName));
  return paths;
}

void LoadTemplate(TStrings& list, const std::string& path, const TemplateOpener& open) {
  try {
    // The opened file is a temporary, so it is closed as soon as this statement ends, also when a
    // read throws.
    list.LoadFrom(*open(path));
  } catch (const EOutOfCapacity&) {
    throw EOutOfCapacity("the template " + ShownPath(path) + " holds more than " +
                         std::to_string(list.Capacity()) + " bytes");
  }
}

TemplateLoader LoaderFor(TemplateOpener open) {
  // The closure owns the opener, so the loader stays usable after this call returns.
  return [open = std::move(open)](TStrings& list, const std::string& path) {
    LoadTemplate(list, path, open);
  };
}

}  // namespace cubegen
