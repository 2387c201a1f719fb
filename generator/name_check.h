#pragma once
// The template check: which of the names that the generated lines use
// without defining does no template line mention? A template author runs it
// to find what is still to be written before the script is complete.

#include <string>
#include <string_view>
#include <vector>

#include "generator/template_file.h"

namespace cubegen {

/// One kind of name the templates must supply, with every name of that kind
/// in the order the cube model gives them.
struct NameKind {
  std::string title;
  std::vector<std::string> names;
};

/// The six kinds, 716 names in all: corner coordinates (648), texture
/// vertices (17), materials (6), button observables (12), rotation
/// variables (6), rotation procedures (27).
const std::vector<NameKind>& RequiredNames();

/// Per kind, how many names it has and which of them no template mentions.
struct CheckResult {
  struct Group {
    std::string title;
    int required = 0;
    std::vector<std::string> missing;
  };
  std::vector<Group> groups;  // every kind, in the order of RequiredNames

  int RequiredCount() const;
  int MissingCount() const;
};

/// Reads the templates in `templateDir` as the command does (each once, 4.s
/// copied for every cube) and lists the required
/// names that stand as a whole word (a maximal run of ASCII letters, digits
/// and "_") in no line taken from a template: the lines of 1.s, 2.s and 3.s
/// and the per-cube copies of 4.s. Raises what the run raises when a load
/// fails (EFOpenError with the template path) or the script would pass the
/// memo capacity (EOutOfCapacity). Every template is read through `load`.
CheckResult CheckTemplates(std::string_view templateDir,
                           const TemplateLoader& load = LoadTemplateFile);

/// The report as the command prints it: a one-line summary, then for each
/// kind with missing names a line "<title>: <m> of <r> missing" followed by
/// those names, indented by two spaces and wrapped at 100 columns. Every
/// line ends in "\n".
std::string FormatCheckReport(const CheckResult& result);

}  // namespace cubegen
