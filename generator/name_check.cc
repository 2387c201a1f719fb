#include "generator/name_check.h"

#include <unordered_map>

#include "generator/cube_model.h"
#include "generator/handlers.h"
#include "generator/prepared_templates.h"

namespace cubegen {

namespace {

constexpr std::size_t kReportWidth = 100;
constexpr std::string_view kIndent = "  ";

std::string CubePrefix(int n) { return "c" + std::to_string(n); }

// The variables a rotation line assigns, in its order: the name before each
// "=". Every button's line assigns the same six, so the first one serves.
std::vector<std::string> RotationVariables() {
  std::vector<std::string> names;
  std::string_view line = kFaceTurnButtons[0].rotation;
  for (std::size_t end = line.find(';'); end != std::string_view::npos; end = line.find(';')) {
    std::string_view assignment = line.substr(0, end);
    line.remove_prefix(end + 1);
    assignment.remove_prefix(assignment.find_first_not_of(" \t"));
    names.emplace_back(assignment.substr(0, assignment.find('=')));
  }
  return names;
}

std::vector<NameKind> BuildRequiredNames() {
  std::vector<NameKind> kinds;

  NameKind& corners = kinds.emplace_back(NameKind{"corner coordinates", {}});
  for (int n = 1; n <= kCubeCount; ++n) {
    for (std::string_view code : kCornerCodes) {
      for (std::string_view axis : {"_x", "_y", "_z"}) {
        corners.names.push_back(CubePrefix(n) + "_" + std::string(code) + std::string(axis));
      }
    }
  }

  // t0 for the inner faces, then the grid points column by column.
  NameKind& texture = kinds.emplace_back(NameKind{"texture vertices", {"t0"}});
  for (int column = 1; column <= 4; ++column) {
    for (int row = 1; row <= 4; ++row) {
      texture.names.push_back("t" + std::to_string(10 * column + row));
    }
  }

  NameKind& materials = kinds.emplace_back(NameKind{"materials", {}});
  for (int i = 1; i <= kFaceCount; ++i) materials.names.emplace_back(FaceName(i));

  NameKind& buttons = kinds.emplace_back(NameKind{"button observables", {}});
  for (const FaceTurnButton& button : kFaceTurnButtons) {
    buttons.names.push_back(std::string(button.name) + "_mouse_1");
  }

  kinds.push_back(NameKind{"rotation variables", RotationVariables()});

  NameKind& procedures = kinds.emplace_back(NameKind{"rotation procedures", {}});
  for (int n = 1; n <= kCubeCount; ++n) procedures.names.push_back(CubePrefix(n) + "_rotate");

  return kinds;
}

bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Takes template text and keeps which required names stand in it as a whole
// word: a maximal run of word bytes. Line breaks are not word bytes, so a
// text is read as its lines would be, one at a time.
class MentionSink : public LineSink {
 public:
  MentionSink() {
    for (const NameKind& kind : RequiredNames()) {
      for (const std::string& name : kind.names) mentioned_.emplace(name, false);
    }
  }

  void Add(std::string_view line) override { AddText(line); }

  void AddText(std::string_view text) override {
    std::size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && !IsWordByte(text[i])) ++i;
      const std::size_t start = i;
      while (i < text.size() && IsWordByte(text[i])) ++i;
      if (i == start) continue;
      // Views of the required names, which live as long as the program.
      const auto it = mentioned_.find(text.substr(start, i - start));
      if (it != mentioned_.end()) it->second = true;
    }
  }

  bool Mentions(std::string_view name) const { return mentioned_.at(name); }

 private:
  std::unordered_map<std::string_view, bool> mentioned_;
};

}  // namespace

const std::vector<NameKind>& RequiredNames() {
  static const std::vector<NameKind> kinds = BuildRequiredNames();
  return kinds;
}

int CheckResult::RequiredCount() const {
  int count = 0;
  for (const Group& group : groups) count += group.required;
  return count;
}

int CheckResult::MissingCount() const {
  int count = 0;
  for (const Group& group : groups) count += static_cast<int>(group.missing.size());
  return count;
}

CheckResult CheckTemplates(std::string_view templateDir, const TemplateLoader& load) {
  // The templates as the command reads them: each once, 4.s with its 27
  // copies at hand. Raises, as the run does, for a script past the capacity.
  PreparedTemplates templates(templateDir, load);
  ScriptSize(templates);
  MentionSink mentions;
  for (std::size_t i = 0; i < kPlainTemplateCount; ++i) {
    templates.AppendTemplate(static_cast<PlainTemplate>(i), mentions);
  }
  for (int n = 1; n <= kCubeCount; ++n) templates.AppendCubeCopy(n, mentions);

  CheckResult result;
  for (const NameKind& kind : RequiredNames()) {
    CheckResult::Group& group = result.groups.emplace_back();
    group.title = kind.title;
    group.required = static_cast<int>(kind.names.size());
    for (const std::string& name : kind.names) {
      if (!mentions.Mentions(name)) group.missing.push_back(name);
    }
  }
  return result;
}

std::string FormatCheckReport(const CheckResult& result) {
  const std::string required = std::to_string(result.RequiredCount());
  const int missing = result.MissingCount();
  if (missing == 0) {
    return "All " + required +
           " names that the generated lines use are mentioned in the templates.\n";
  }
  std::string out = std::to_string(missing) + " of the " + required +
                    " names that the generated lines use are mentioned in no template.\n";
  for (const CheckResult::Group& group : result.groups) {
    if (group.missing.empty()) continue;
    out += group.title + ": " + std::to_string(group.missing.size()) + " of " +
           std::to_string(group.required) + " missing\n";
    // Names are packed onto lines of at most kReportWidth columns; a name too
    // long for any line still gets a line of its own, whole.
    std::size_t column = 0;
    for (const std::string& name : group.missing) {
      if (column > 0 && column + 1 + name.size() > kReportWidth) {
        out += '\n';
        column = 0;
      }
      if (column == 0) {
        out += kIndent;
        column = kIndent.size();
      } else {
        out += ' ';
        ++column;
      }
      out += name;
      column += name.size();
    }
    out += '\n';
  }
  return out;
}

}  // namespace cubegen
