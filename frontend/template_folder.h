#pragma once
// Where the templates are read from, one rule for the window and the
// command: -t DIR when given; else the first of these folders that holds a
// 1.s: the program file's own (a portable copy, the build tree), the user's
// own set, the example set the installation carries. When none holds one,
// the program file's folder, so that a missing set is reported there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/template_warnings.h"

namespace cubegen {

/// The folders the rule looks in, in its order.
struct TemplatePlaces {
  std::string program;    // the folder of the program file
  std::string user;       // the user's own set; empty when there is no home
  std::string installed;  // the installation's example set
};

/// Why the templates come from the folder they come from.
enum class FolderReason { kGiven, kProgram, kUser, kInstalled, kNoSet };

/// What the reason is called in a report: "given by -t", "beside the
/// program", "your own set", "the installed examples", and for kNoSet
/// "beside the program; no folder holds a 1.s".
std::string_view ReasonText(FolderReason why);

/// A folder the rule looked in before the chosen one that holds some of the
/// templates but no 1.s, and so was passed over.
struct PassedOverFolder {
  std::string folder;
  FolderReason place;              // which of the places it is
  std::vector<std::string> holds;  // the template names it holds, in order
};

/// The folder the rule chose, why, and what it passed over on the way.
struct TemplateChoice {
  std::string folder;
  FolderReason why = FolderReason::kNoSet;
  std::vector<PassedOverFolder> passedOver;
};

/// The folder to read the templates from: `given` (-t DIR) as it stands
/// when there is one, else the first of `places` that holds a regular file
/// named as the first template, 1.s (symlinks followed), else
/// `places.program`.
TemplateChoice ChooseTemplateFolder(const std::optional<std::string>& given,
                                    const TemplatePlaces& places);

/// The chosen folder alone.
std::string TemplateFolder(const std::optional<std::string>& given, const TemplatePlaces& places);

/// A warning for each folder `choice` passed over, at the first template it
/// holds: what was not read, why, and where the templates come from instead.
std::vector<TemplateWarning> PassedOverWarnings(const TemplateChoice& choice);

/// The places of the running program: its folder; the user's set in
/// UserDataFolder() (cubegen/templates there); the example set where the
/// installation puts it beside the program's folder (the build's
/// CUBEGEN_INSTALLED_TEMPLATES, "../share/cubegen/templates" by default),
/// its ".." taken off the program's folder so that a message names a plain
/// path (/usr/share/cubegen/templates/2.s).
TemplatePlaces ProgramTemplatePlaces();

/// The paragraph of --help that gives the rule with the folders of
/// `places`, in order, the one `inUse` marked, and how to start a set of
/// one's own.
std::string TemplateFolderHelp(const TemplatePlaces& places, std::string_view inUse = {});

}  // namespace cubegen
