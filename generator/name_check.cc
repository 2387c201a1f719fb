#include "generator/name_check.h"

#include <array>
#include <optional>
#include <set>
#include <unordered_map>

#include "generator/centres.h"
#include "generator/cube_model.h"
#include "generator/geometry.h"
#include "generator/handlers.h"
#include "generator/prepared_templates.h"
#include "generator/vertices.h"
#include "platform/path.h"

namespace cubegen {

namespace {

std::vector<RequiredKind> BuildRequiredNames() {
  std::vector<RequiredKind> kinds;
  for (int k = 0; k < kNameKindCount; ++k) {
    const auto kind = static_cast<NameKind>(k);
    kinds.push_back({kind, std::string(KindTitle(kind)), {}, {}});
  }
  // The vertex declarations come first: they use every corner coordinate,
  // in the corners' order, so the list reads in that order. A name several
  // blocks use is listed once.
  std::set<std::pair<std::string, bool>> seen;
  for (const auto& use : {VerticesUse, CentresUse, GeometryUse, HandlersUse}) {
    for (TemplateName& name : use()) {
      if (!seen.emplace(name.text, name.perCube).second) continue;
      kinds[static_cast<int>(name.kind)].forms.push_back(std::move(name));
    }
  }
  for (RequiredKind& kind : kinds) {
    const int cubes = kind.PerCube() ? kCubeCount : 1;
    for (int n = 1; n <= cubes; ++n) {
      for (const TemplateName& form : kind.forms) kind.names.push_back(form.For(n));
    }
  }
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
    for (const RequiredKind& kind : RequiredNames()) {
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

// Passes a file's bytes on and notes where the first NUL stands, by the
// reading rule's lines, and how many bytes follow it.
class NulWatch : public InputFile {
 public:
  explicit NulWatch(InputFile& file) : file_(file) {}

  std::size_t Read(char* into, std::size_t size) override {
    const std::size_t got = file_.Read(into, size);
    for (std::size_t i = 0; i < got; ++i) Scan(into[i]);
    return got;
  }

  std::uint64_t SizeHint() const override { return file_.SizeHint(); }

  /// The NUL, if one was read, once the bytes its reader left are counted.
  std::optional<NulFound> Finish() {
    if (nul_) {
      char rest[1 << 14];
      while (const std::size_t got = file_.Read(rest, sizeof rest)) nul_->bytesAfter += got;
    }
    return nul_;
  }

 private:
  void Scan(char c) {
    if (nul_) {
      ++nul_->bytesAfter;
    } else if (c == '\0') {
      nul_ = NulFound{line_, column_, 0};
    } else if (c == '\r' || (c == '\n' && !afterCr_)) {
      ++line_;
      column_ = 1;
    } else if (c != '\n') {
      ++column_;
    }
    afterCr_ = c == '\r';
  }

  InputFile& file_;
  int line_ = 1;
  int column_ = 1;
  bool afterCr_ = false;
  std::optional<NulFound> nul_;
};

}  // namespace

const std::vector<RequiredKind>& RequiredNames() {
  static const std::vector<RequiredKind> kinds = BuildRequiredNames();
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

CheckResult CheckTemplates(std::string_view templateDir, const TemplateOpener& open) {
  CheckResult result;
  result.folder = templateDir;
  std::array<ReadTemplate, 4> read;
  for (std::size_t k = 0; k < read.size(); ++k) {
    read[k].path = JoinPath(templateDir, kTemplateNames[k]);
    result.files.push_back(read[k].path);
    const std::unique_ptr<InputFile> file = open(read[k].path);
    NulWatch watch(*file);
    read[k].lines.LoadFrom(watch);
    read[k].nul = watch.Finish();
  }
  // The templates as the command reads them: each once, 4.s with its 27
  // copies at hand, taken from the texts just read (PreparedTemplates loads
  // 1.s to 4.s in that order). Raises, as the run does, for a script past
  // the capacity.
  std::size_t next = 0;
  PreparedTemplates templates(templateDir, [&](TStrings& list, const std::string&) {
    list.SetText(read[next++].lines.Text());
  });
  ScriptSize(templates);
  MentionSink mentions;
  for (std::size_t i = 0; i < kPlainTemplateCount; ++i) {
    templates.AppendTemplate(static_cast<PlainTemplate>(i), mentions);
  }
  for (int n = 1; n <= kCubeCount; ++n) templates.AppendCubeCopy(n, mentions);

  for (const RequiredKind& kind : RequiredNames()) {
    CheckResult::Group& group = result.groups.emplace_back();
    group.title = kind.title;
    group.required = static_cast<int>(kind.names.size());
    for (const std::string& name : kind.names) {
      if (!mentions.Mentions(name)) group.missing.push_back(name);
    }
    if (!kind.PerCube()) continue;
    group.perCubeForms = static_cast<int>(kind.forms.size());
    for (const TemplateName& form : kind.forms) {
      CheckResult::Group::PerCube lacking{form.For(1), {}};
      for (int n = 1; n <= kCubeCount; ++n) {
        if (!mentions.Mentions(form.For(n))) lacking.cubes.push_back(n);
      }
      if (!lacking.cubes.empty()) group.perCube.push_back(std::move(lacking));
    }
  }
  result.warnings = WarnAboutTemplates(read);
  return result;
}

}  // namespace cubegen
