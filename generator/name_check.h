#pragma once
// The template check: which of the names that the generated lines use
// without defining does no template line mention, and what in the templates
// will break the script although every name is mentioned? A template author
// runs it to find what is still to be written before the script works.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_file.h"
#include "generator/template_file.h"
#include "generator/template_names.h"
#include "generator/template_warnings.h"

namespace cubegen {

/// One kind of name the templates must supply: its forms as the generated
/// blocks give them, and every name of that kind, cube by cube for a
/// per-cube kind.
struct RequiredKind {
  NameKind kind;
  std::string title;
  TemplateNames forms;
  std::vector<std::string> names;
  bool PerCube() const { return !forms.empty() && forms.front().perCube; }
};

/// The six kinds, from the tables of the blocks that use them: corner
/// coordinates, texture vertices, materials, button observables, rotation
/// variables, rotation procedures.
const std::vector<RequiredKind>& RequiredNames();

/// What the check found.
struct CheckResult {
  struct Group {
    std::string title;
    int required = 0;
    std::vector<std::string> missing;  // in the order of RequiredNames
    /// For a per-cube kind: how many names a cube needs, and each missing
    /// name in its cube-1 form with the cubes (ascending) that lack it.
    int perCubeForms = 0;
    struct PerCube {
      std::string form;
      std::vector<int> cubes;
    };
    std::vector<PerCube> perCube;
  };
  std::string folder;
  std::vector<std::string> files;  // the four templates' paths, 1.s to 4.s
  std::vector<TemplateWarning> warnings;
  std::vector<Group> groups;  // every kind, in the order of RequiredNames

  int RequiredCount() const;
  int MissingCount() const;
  /// Nothing missing and nothing to warn about.
  bool Clean() const { return MissingCount() == 0 && warnings.empty(); }
};

/// Reads the templates in `templateDir` through `open` as the command does
/// (each once, 4.s copied for every cube), lists the required names that
/// stand as a whole word (a maximal run of ASCII letters, digits and "_") in
/// no line taken from a template (the lines of 1.s, 2.s and 3.s and the
/// per-cube copies of 4.s), and warns (WarnAboutTemplates). Raises what the run raises when a
/// load fails (EFOpenError with the template path) or the script would pass
/// the memo capacity (EOutOfCapacity).
CheckResult CheckTemplates(std::string_view templateDir, const TemplateOpener& open);

/// How the report is written.
struct ReportOptions {
  /// Why the templates come from their folder ("given by -t").
  std::string_view why;
  /// Every name and every warning, however many.
  bool verbose = false;
  /// Lines said after the files, each "note: " and the text.
  std::vector<std::string> notes;
};

/// The report as the command prints it, every line within 80 columns but
/// for paths and names longer than that: the folder, why, and the four
/// files; the warnings; a summary; then what is missing. A per-cube name
/// missing in every cube is given once, in its cube-1 form, with the
/// remedy; names missing in some cubes are grouped by the cubes that lack
/// them; other names by kind. Without `verbose` each group shows at most
/// three lines of names and at most eight warnings are shown. Every line
/// ends in "\n".
std::string FormatCheckReport(const CheckResult& result, const ReportOptions& options = {});

/// The result in one line, without a line break: "716 names mentioned, no
/// warnings", "567 of 716 names missing, 2 warnings".
std::string CheckSummary(const CheckResult& result);

}  // namespace cubegen
