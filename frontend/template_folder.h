#pragma once
// Where the templates are read from, one rule for the window and the
// command: -t DIR when given; else the first of these folders that holds a
// 1.s: the program file's own (a portable copy, the build tree), the user's
// own set, the example set the installation carries. When none holds one,
// the program file's folder, so that a missing set is reported there.

#include <optional>
#include <string>

namespace cubegen {

/// The folders the rule looks in, in its order.
struct TemplatePlaces {
  std::string program;    // the folder of the program file
  std::string user;       // the user's own set; empty when there is no home
  std::string installed;  // the installation's example set
};

/// The folder to read the templates from: `given` (-t DIR) as it stands
/// when there is one, else the first of `places` that holds a regular file
/// named as the first template, 1.s (symlinks followed), else
/// `places.program`.
std::string TemplateFolder(const std::optional<std::string>& given, const TemplatePlaces& places);

/// The places of the running program: its folder; the user's set in
/// UserDataFolder() (cubegen/templates there); the example set where the
/// installation puts it beside the program's folder (the build's
/// CUBEGEN_INSTALLED_TEMPLATES, "../share/cubegen/templates" by default),
/// its ".." taken off the program's folder so that a message names a plain
/// path (/usr/share/cubegen/templates/2.s).
TemplatePlaces ProgramTemplatePlaces();

/// The paragraph of --help that gives the rule with the folders of
/// `places`, in order, and how to start a set of one's own.
std::string TemplateFolderHelp(const TemplatePlaces& places);

}  // namespace cubegen
