/*
 * Finds the candidate template folders, picks one of them and describes the choice for the help.
 * ProgramTemplatePlaces works out the folders, TemplateFolder tries them in order, and
 * TemplateFolderHelp prints them in that same order, so a change to the order must be made in
 * both.
 */
#include "frontend/template_folder.h"

#include <string_view>
#include <utility>

#include "generator/script.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "platform/program_file.h"

namespace cubegen {

std::string TemplateFolder(const std::optional<std::string>& given, const TemplatePlaces& places) {
  // Taken without looking inside, so a wrong -t does not fall back to another folder.
  if (given) return *given;
  for (const std::string* folder : {&places.program, &places.user, &places.installed}) {
    // Only the first template is looked for: a folder with 1.s but no 2.s is still chosen.
    if (!folder->empty() && IsRegularFile(JoinPath(*folder, kPlainTemplateNames[kTemplate1]))) return *folder;
  }
  return places.program;
}

std::string TemplateFolderHelp(const TemplatePlaces& places) {
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"this program's folder", places.program},
      {"your own set", places.user.empty() ? "(no home folder)" : std::string_view(places.user)},
      {"the examples", places.installed},
  };
  std::string help =
      "Without -t, the templates are read from the first of these folders that\n"
      "holds a 1.s (from the first when none does):\n";
  for (const auto& [what, folder] : rows) {
    help += "  ";
    help += what;
    // Labels may be at most 23 characters, or the unsigned subtraction wraps; "this program's
    // folder" has 21 and gets 2 spaces.
    help.append(23 - what.size(), ' ');
    help += folder;
    help += '\n';
  }
  return help +
         "To start a set of your own, copy the examples into your folder and edit\n"
         "them there.\n";
}

namespace {

// `relative` ("/" between its parts) taken from `folder`, each ".." going up
// one folder. The program's folder has its symlinks resolved, so going up by
// name reaches the same folder as the system would.
std::string FolderAt(std::string folder, std::string_view relative) {
  // From "/usr/bin", "../share/x" goes to "/usr", "/usr/share", then "/usr/share/x".
  while (!relative.empty()) {
    const std::size_t slash = relative.find('/');
    const std::string_view part = relative.substr(0, slash);
    if (part == "..") {
      folder = ParentFolder(folder);
    } else if (!part.empty() && part != ".") {
      folder = JoinPath(folder, part);
    }
    relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
  }
  return folder;
}

}  // namespace

TemplatePlaces ProgramTemplatePlaces() {
  TemplatePlaces places;
  places.program = ProgramDirectory();
  // With no data folder, user stays empty, which TemplateFolder skips.
  if (const std::string data = UserDataFolder(); !data.empty()) {
    places.user = FolderAt(data, "cubegen/templates");
  }
  places.installed = FolderAt(places.program, CUBEGEN_INSTALLED_TEMPLATES);
  return places;
}

}  // namespace cubegen
