// The check's report: what a person reads to know what to write next.

#include <algorithm>

#include "generator/cube_model.h"
#include "generator/name_check.h"

namespace cubegen {

namespace {

constexpr std::size_t kWidth = 80;
constexpr std::string_view kIndent = "  ";
// Without --verbose: what fits a screen in the common cases.
constexpr std::size_t kBriefNameLines = 3;
constexpr std::size_t kBriefWarnings = 8;

std::string Plural(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "2-9, 20-27": ascending cube numbers as runs.
std::string CubeList(const std::vector<int>& cubes) {
  std::string out;
  for (std::size_t i = 0; i < cubes.size();) {
    std::size_t j = i;
    while (j + 1 < cubes.size() && cubes[j + 1] == cubes[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(cubes[i]);
    if (j > i) out += "-" + std::to_string(cubes[j]);
    i = j + 1;
  }
  return out;
}

// `names` packed onto indented lines of at most kWidth columns (a name too
// long for any line gets one of its own, whole); with `brief`, at most
// kBriefNameLines lines, the last one saying how many more there are.
std::string NameLines(const std::vector<std::string>& names, bool brief) {
  std::vector<std::string> lines;
  for (const std::string& name : names) {
    if (lines.empty() || lines.back().size() + 1 + name.size() > kWidth) {
      lines.emplace_back(kIndent);
    } else {
      lines.back() += ' ';
    }
    lines.back() += name;
  }
  std::string out;
  if (brief && lines.size() > kBriefNameLines) {
    std::size_t shown = 0;
    for (std::size_t i = 0; i + 1 < kBriefNameLines; ++i) {
      out += lines[i] + "\n";
      shown += static_cast<std::size_t>(std::count(lines[i].begin(), lines[i].end(), ' ')) -
               (kIndent.size() - 1);
    }
    return out + std::string(kIndent) + "... and " + std::to_string(names.size() - shown) +
           " more (--verbose lists every name)\n";
  }
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// A per-cube kind: its missing names grouped by the cubes that lack them,
// the groups in the order of their first name.
std::string PerCubeLines(const CheckResult::Group& group, bool verbose) {
  std::vector<std::pair<std::vector<int>, std::vector<std::string>>> byCubes;
  for (const auto& name : group.perCube) {
    auto it = std::find_if(byCubes.begin(), byCubes.end(),
                           [&](const auto& entry) { return entry.first == name.cubes; });
    if (it == byCubes.end()) it = byCubes.insert(byCubes.end(), {name.cubes, {}});
    it->second.push_back(name.form);
  }
  std::string out;
  for (const auto& [cubes, forms] : byCubes) {
    const bool every = static_cast<int>(cubes.size()) == kCubeCount;
    out += group.title + " missing in " +
           (every ? "every cube" : (cubes.size() == 1 ? "cube " : "cubes ") + CubeList(cubes)) +
           ", " + std::to_string(forms.size()) + " of " + std::to_string(group.perCubeForms) +
           " a cube" + (verbose ? ":\n" : ", named as for cube 1:\n");
    std::vector<std::string> names;
    if (verbose) {
      // Every name, cube by cube, as the forms are the same for each.
      for (const int n : cubes) {
        for (const std::string& form : forms)
          names.push_back("c" + std::to_string(n) + form.substr(2));
      }
    } else {
      names = forms;
    }
    out += NameLines(names, !verbose);
    if (every) {
      out += std::string(kIndent) + "in 4.s, one line naming " + forms.front() + " gives all " +
             std::to_string(kCubeCount) + " cubes\n";
    }
  }
  return out;
}

}  // namespace

std::string CheckSummary(const CheckResult& result) {
  const int missing = result.MissingCount();
  std::string out = missing == 0 ? std::to_string(result.RequiredCount()) + " names mentioned"
                                 : std::to_string(missing) + " of " +
                                       std::to_string(result.RequiredCount()) + " names missing";
  const std::size_t warnings = result.warnings.size();
  return out + ", " + (warnings == 0 ? "no warnings" : Plural(warnings, "warning", "warnings"));
}

std::string FormatCheckReport(const CheckResult& result, const ReportOptions& options) {
  std::string out = "Read the templates in " + result.folder;
  if (!options.why.empty()) out += " (" + std::string(options.why) + ")";
  out += ":\n";
  for (const std::string& file : result.files) out += std::string(kIndent) + file + "\n";
  for (const std::string& note : options.notes) out += "note: " + note + "\n";

  const std::size_t warnings = result.warnings.size();
  const std::size_t shown = options.verbose ? warnings : std::min(warnings, kBriefWarnings);
  for (std::size_t i = 0; i < shown; ++i) out += result.warnings[i].Line() + "\n";
  if (shown < warnings) {
    out += "... and " + Plural(warnings - shown, "more warning", "more warnings") +
           " (--verbose lists every one)\n";
  }

  const std::string required = std::to_string(result.RequiredCount());
  const int missing = result.MissingCount();
  if (missing == 0) {
    return out + "All " + required +
           " names that the generated lines use are mentioned in the templates.\n";
  }
  out += std::to_string(missing) + " of the " + required +
         " names that the generated lines use are in no template.\n";
  for (const CheckResult::Group& group : result.groups) {
    if (group.missing.empty()) continue;
    if (group.perCubeForms > 0) {
      out += PerCubeLines(group, options.verbose);
      continue;
    }
    out += group.title + ": " + std::to_string(group.missing.size()) + " of " +
           std::to_string(group.required) + " missing\n";
    out += NameLines(group.missing, !options.verbose);
  }
  return out;
}

}  // namespace cubegen
