#include "platform/template_folder.h"

#include <string_view>

#include "platform/program_file.h"

namespace cubegen {

std::string TemplateFolder(const std::optional<std::string>& given, const TemplatePlaces& places) {
  if (given) return *given;
  for (const std::string* folder : {&places.program, &places.user, &places.installed}) {
    if (!folder->empty() && IsRegularFile(TemplatePath(*folder, "1.s"))) return *folder;
  }
  return places.program;
}

namespace {

// `relative` ("/" between its parts) taken from `folder`, each ".." going up
// one folder. The program's folder has its symlinks resolved, so going up by
// name reaches the same folder as the system would.
std::string FolderAt(std::string folder, std::string_view relative) {
  while (!relative.empty()) {
    const std::size_t slash = relative.find('/');
    const std::string_view part = relative.substr(0, slash);
    if (part == "..") {
      folder = ParentFolder(folder);
    } else if (!part.empty() && part != ".") {
      folder = TemplatePath(folder, part);
    }
    relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
  }
  return folder;
}

}  // namespace

TemplatePlaces ProgramTemplatePlaces() {
  TemplatePlaces places;
  places.program = ProgramDirectory();
  if (const std::string data = UserDataFolder(); !data.empty()) {
    places.user = FolderAt(data, "cubegen/templates");
  }
  places.installed = FolderAt(places.program, CUBEGEN_INSTALLED_TEMPLATES);
  return places;
}

}  // namespace cubegen
