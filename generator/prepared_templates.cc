#include "generator/prepared_templates.h"

#include <string>

#include "core/errors.h"
#include "platform/path.h"

namespace cubegen {

namespace {

// Counts the bytes of the lines it is given and keeps none of them.
class CountingSink : public LineSink {
 public:
  void Add(std::string_view line) override { bytes_ += line.size() + 2; }
  void AddText(std::string_view text) override { bytes_ += text.size(); }
  std::uint64_t bytes() const { return bytes_; }

 private:
  std::uint64_t bytes_ = 0;
};

}  // namespace

PreparedTemplates::PreparedTemplates(std::string_view templateDir, const TemplateLoader& load) {
  for (std::size_t i = 0; i < kPlainTemplateCount; ++i) {
    load(templates_[i], JoinPath(templateDir, kPlainTemplateNames[i]));
  }
  TStrings cube;
  load(cube, JoinPath(templateDir, kCubeTemplateName));
  copies_ = CubeCopies(cube.ReleaseText());
}

void PreparedTemplates::AppendTemplate(PlainTemplate which, LineSink& script) {
  script.AddText(templates_[which].Text());
}

void PreparedTemplates::AppendCubeCopy(int n, LineSink& script) { script.AddText(copies_.For(n)); }

std::uint64_t ScriptSize(PreparedTemplates& templates, std::size_t capacity) {
  // The script once more without its bytes: the generated lines cost little
  // beside the copies, which cost only their size here.
  CountingSink counter;
  WriteScript(templates, counter);
  if (counter.bytes() > capacity) {
    throw EOutOfCapacity("the script would be " + std::to_string(counter.bytes()) +
                         " bytes, more than " + std::to_string(capacity));
  }
  return counter.bytes();
}

}  // namespace cubegen
