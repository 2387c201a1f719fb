#include "app/tform1.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "app/form1.h"
#include "app/window_options.h"
#include "core/errors.h"
#include "generator/line_origin.h"
#include "generator/window_run.h"
#include "platform/folders.h"
#include "platform/open_input_file.h"
#include "platform/safe_file.h"

namespace cubegen {

TForm1::TForm1(TApplication& application, std::string templateFolder, std::string why)
    : TForm(application, kForm1),
      // In tab order.
      Memo1(new TMemo(this, kMemo1)),
      Go(new TButton(this, kGo)),
      Memo2(new TMemo(this, kMemo2)),
      Save(new TButton(this, kSave)),
      SaveDialog1(new TSaveDialog(this)),
      templateFolder_(std::move(templateFolder)),
      why_(std::move(why)) {
  Go->OnClick = [this] { GoClick(Go); };
  Save->OnClick = [this] { SaveClick(Save); };
  AddCommands(kForm1Commands);
  DescribeMemo2();
  // Never beside the program, where the templates may lie.
  SaveDialog1->InitialDir = UserDocumentsFolder();
}

void TForm1::GoClick(TObject* /*Sender*/) {
  const TemplateLoader load = [this](TStrings& staging, const std::string& path) {
    LoadTemplate(staging, path, OpenInputFile);
    lastRead_ = path;
  };
  TemplateLineCounts counts;
  try {
    GenerateScript(Memo1->Lines, Memo2->Lines, templateFolder_, CountingLoads(load, counts));
  } catch (const EFOpenError& e) {
    DescribeMemo2();
    NoteLineOrigins(counts, /*whole=*/false);
    // The box says too where the templates are looked for, and how to
    // choose another folder.
    const std::string because = e.reason().empty() ? "" : DisplayMessage(e.reason()) + "\n";
    throw Exception(e.what(), because + TemplateFolderLine(kWindowFront, templateFolder_));
  } catch (...) {
    DescribeMemo2();
    NoteLineOrigins(counts, /*whole=*/false);
    throw;
  }
  DescribeMemo2();
  NoteLineOrigins(counts, /*whole=*/true);
}

void TForm1::NoteLineOrigins(const TemplateLineCounts& counts, bool whole) {
  // The line counts of the very loads the run made tell where each line of
  // Memo1 came from, while it holds the script as written: a run that
  // failed wrote the first lines of the script, which stand where a whole
  // run puts them. Counted when first asked for, not on every Go.
  struct Origins {
    std::optional<ScriptLayout> layout;
    std::uint64_t lines = 0;  // of the script Memo1 holds
  };
  Memo1->SetLineNotes(
      [this, counts, whole, origins = std::make_shared<Origins>()](std::intptr_t line) {
        if (!origins->layout) {
          origins->layout.emplace(counts);
          // The editor counts the empty line after the last break as one.
          origins->lines = whole ? origins->layout->LineCount()
                                 : std::min(origins->layout->LineCount(),
                                            static_cast<std::uint64_t>(Memo1->LineCount() - 1));
        }
        if (line < 1 || static_cast<std::uint64_t>(line) > origins->lines) return std::string();
        return DescribeOrigin(origins->layout->OriginOf(static_cast<std::uint64_t>(line)));
      });
}

void TForm1::DescribeMemo2() {
  std::string text = "Templates: " + templateFolder_;
  if (!why_.empty()) text += " (" + why_ + ")";
  Memo2->SetDescription(text + "\nLast read: " + (lastRead_.empty() ? "none yet" : lastRead_));
}

void TForm1::SaveClick(TObject* /*Sender*/) {
  if (!SaveDialog1->Execute()) return;
  // Never over a template; a FIFO or device that takes nothing cannot
  // freeze the window.
  SaveRules rules;
  rules.templates = TemplatesNotToWriteOver(TemplatePaths(templateFolder_));
  rules.streamPatience = std::chrono::seconds(10);
  WriteFileAtomically(SaveDialog1->FileName, Memo1->Bytes(), rules);
}

}  // namespace cubegen
