/*
 * Picks the folder the templates are read from and explains the pick. ChooseTemplateFolder tries
 * the places that ProgramTemplatePlaces gathers and records the partial sets it skips;
 * PassedOverWarnings turns that record into warnings, and TemplateFolderHelp lists the same places
 * for the help. The disk is looked at afresh on each call, so two calls can differ when files
 * change in between.
 */
#include "frontend/template_folder.h"

#include <string_view>
#include <utility>

#include "generator/script.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "platform/program_file.h"

namespace cubegen {

std::string_view ReasonText(FolderReason why) {
  switch (why) {
    case FolderReason::kGiven:
      return "given by -t";
    case FolderReason::kProgram:
      return "beside the program";
    case FolderReason::kUser:
      return "your own set";
    case FolderReason::kInstalled:
      return "the installed examples";
    case FolderReason::kNoSet:
      break;
  }
  // Reached for kNoSet, and for a value outside the enum.
  return "beside the program; no folder holds a 1.s";
}

TemplateChoice ChooseTemplateFolder(const std::optional<std::string>& given,
                                    const TemplatePlaces& places) {
  // A given folder is taken without a look at the disk, so it may hold no templates at all.
  if (given) return {*given, FolderReason::kGiven, {}};
  // These defaults stand unless the loop finds a 1.s.
  TemplateChoice choice{places.program, FolderReason::kNoSet, {}};
  const std::pair<const std::string*, FolderReason> rule[] = {
      {&places.program, FolderReason::kProgram},
      {&places.user, FolderReason::kUser},
      {&places.installed, FolderReason::kInstalled},
  };
  for (const auto& [folder, place] : rule) {
    if (folder->empty()) continue;
    PassedOverFolder seen{*folder, place, {}};
    for (std::string_view name : kTemplateNames) {
      if (IsRegularFile(JoinPath(*folder, name))) seen.holds.emplace_back(name);
    }
    // Names are gathered in the order of kTemplateNames, so testing the front alone relies on 1.s
    // coming first in that list.
    if (!seen.holds.empty() && seen.holds.front() == kPlainTemplateNames[kTemplate1]) {
      choice.folder = *folder;
      choice.why = place;
      return choice;
    }
    // A folder with some templates but no 1.s is most likely a set being
    // made, which its author expects to be read.
    if (!seen.holds.empty()) choice.passedOver.push_back(std::move(seen));
  }
  // With no set anywhere, the program's folder is read after all, and its
  // missing 1.s is what the run reports.
  if (!choice.passedOver.empty() && choice.passedOver.front().folder == choice.folder) {
    // The program's folder is the one being read now, so leaving its entry would produce a warning
    // that its templates are not read.
    choice.passedOver.erase(choice.passedOver.begin());
  }
  return choice;
}

std::string TemplateFolder(const std::optional<std::string>& given, const TemplatePlaces& places) {
  return ChooseTemplateFolder(given, places).folder;
}

std::vector<TemplateWarning> PassedOverWarnings(const TemplateChoice& choice) {
  std::vector<TemplateWarning> out;
  for (const PassedOverFolder& passed : choice.passedOver) {
    std::string others;
    // Starts at 1 because the warning's path already names the first template: a folder holding
    // 2.s and 4.s gives "not read (nor 4.s)".
    for (std::size_t i = 1; i < passed.holds.size(); ++i) {
      others += (others.empty() ? " (nor " : ", ") + passed.holds[i];
    }
    if (!others.empty()) others += ")";
    // "beside the program" cannot stand as the subject of "holds no 1.s", hence the separate
    // wording.
    const std::string_view place =
        passed.place == FolderReason::kProgram ? "the program's folder" : ReasonText(passed.place);
    out.push_back({JoinPath(passed.folder, passed.holds.front()), 0, 0,
                   "not read" + others + ": " + std::string(place) +
                       " holds no 1.s; the templates come from " + choice.folder + " (" +
                       std::string(ReasonText(choice.why)) + ")"});
  }
  return out;
}

std::string TemplateFolderHelp(const TemplatePlaces& places, std::string_view inUse) {
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"this program's folder", places.program},
      {"your own set", places.user.empty() ? "(no home folder)" : std::string_view(places.user)},
      {"the examples", places.installed},
  };
  std::string help =
      "Without -t, the templates are read from the first of these folders that\n"
      "holds a 1.s (from the first when none does); * marks the one in use:\n";
  bool marked = false;
  for (const auto& [what, folder] : rows) {
    // When two places are the same folder, only the earlier row gets the mark.
    const bool used = !marked && !inUse.empty() && folder == inUse;
    marked = marked || used;
    help += used ? "* " : "  ";
    help += what;
    // Pads the labels to 23 columns; a longer label would wrap the unsigned subtraction.
    help.append(23 - what.size(), ' ');
    help += folder;
    help += '\n';
  }
  // The folder in use is none of the rows, as with a -t elsewhere.
  if (!marked && !inUse.empty()) help += "In use: " + std::string(inUse) + "\n";
  return help +
         "To start a set of your own, copy the examples into your folder and edit\n"
         "them there.\n";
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
      folder = JoinPath(folder, part);
    }
    // Without the npos case, npos + 1 would wrap to 0 and the last part would be taken forever.
    // From /usr/bin, "../share" goes to /usr, then /usr/share.
    relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
  }
  return folder;
}

}  // namespace

TemplatePlaces ProgramTemplatePlaces() {
  TemplatePlaces places;
  places.program = ProgramDirectory();
  // With no data folder, places.user stays empty, which the choice skips and the help shows as
  // "(no home folder)".
  if (const std::string data = UserDataFolder(); !data.empty()) {
    places.user = FolderAt(data, "cubegen/templates");
  }
  places.installed = FolderAt(places.program, CUBEGEN_INSTALLED_TEMPLATES);
  return places;
}

}  // namespace cubegen
