#include "app/main.h"

#include <chrono>
#include <utility>

#include "app/form1.h"
#include "app/window_options.h"
#include "core/errors.h"
#include "generator/run.h"
#include "platform/folders.h"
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
  DescribeMemo2();
  // Never beside the program, where the templates may lie.
  SaveDialog1->InitialDir = UserDocumentsFolder();
}

void TForm1::GoClick(TObject* /*Sender*/) {
  const TemplateLoader load = [this](TStrings& staging, const std::string& path) {
    LoadTemplateFile(staging, path);
    lastRead_ = path;
  };
  try {
    GenerateScript(Memo1->Lines, Memo2->Lines, templateFolder_, load);
  } catch (const EFOpenError& e) {
    DescribeMemo2();
    // The box says too where the templates are looked for, and how to
    // choose another folder.
    const std::string because = e.reason().empty() ? "" : DisplayMessage(e.reason()) + "\n";
    throw Exception(e.what(), because + TemplateFolderLine(kWindowFront, templateFolder_));
  } catch (...) {
    DescribeMemo2();
    throw;
  }
  DescribeMemo2();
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
