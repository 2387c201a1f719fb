#include "generator/window_run.h"

#include <string>

#include "core/errors.h"
#include "generator/cube_copies.h"
#include "generator/cube_model.h"
#include "platform/path.h"

namespace cubegen {

namespace {

// More than the blocks after the cube copies (the handlers) take.
constexpr std::size_t kRoomAfterCopies = std::size_t{1} << 20;

// The templates as the window reads them: each load replaces the staging
// list's lines, and the script takes them from there.
class StagedTemplates : public TemplateSource {
 public:
  StagedTemplates(TStrings& staging, std::string_view dir, const TemplateLoader& load)
      : staging_(staging), dir_(dir), load_(load) {}

  void AppendTemplate(PlainTemplate which, LineSink& script) override {
    Load(kPlainTemplateNames[which]);
    script.AddText(staging_.Text());
  }

  void AppendCubeCopy(int n, LineSink& script) override {
    const std::string path = Load(kCubeTemplateName);
    // Every cube's copy comes from the same 4.s: a template changed part way
    // through the run would give a script of two templates.
    if (n == 1) {
      first_ = staging_.Text();
    } else if (staging_.Text() != first_) {
      throw EFOpenError(path, kChangedDuringRun);
    }
    copies_.Prepare(staging_.Text());
    // Room for every copy at once and for the blocks after them, so that a
    // script of tens of MB is not moved as it grows. A copy for a cube of
    // two digits is a digit longer at each place of the number: an eighth
    // more covers all but templates dense with them, which then grow once.
    // Room taken and never written costs no memory.
    if (n == 1) script.Reserve(kCubeCount * (staging_.Text().size() * 9 / 8) + kRoomAfterCopies);
    script.AddText(copies_.For(n));
  }

 private:
  // The path is built afresh before every load: the folder alone locates
  // the templates, whatever the current directory is.
  std::string Load(std::string_view name) {
    std::string path = JoinPath(dir_, name);
    load_(staging_, path);
    return path;
  }

  TStrings& staging_;
  std::string_view dir_;
  const TemplateLoader& load_;
  CubeCopies copies_;  // of the 4.s just loaded
  std::string first_;  // 4.s as loaded for cube 1
};

}  // namespace

void GenerateScript(TStrings& script, TStrings& staging, std::string_view templateDir,
                    const TemplateLoader& load) {
  script.Clear();
  StagedTemplates templates(staging, templateDir, load);
  WriteScript(templates, script);
}

}  // namespace cubegen
