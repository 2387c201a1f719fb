#include "app/main.h"

#include <chrono>
#include <utility>

#include "app/form1.h"
#include "generator/run.h"
#include "platform/folders.h"
#include "platform/safe_file.h"

namespace cubegen {

TForm1::TForm1(TApplication& application, std::string templateFolder)
    : TForm(application, kForm1),
      // In tab order.
      Memo1(new TMemo(this, kMemo1)),
      Go(new TButton(this, kGo)),
      Memo2(new TMemo(this, kMemo2)),
      Save(new TButton(this, kSave)),
      SaveDialog1(new TSaveDialog(this)),
      templateFolder_(std::move(templateFolder)) {
  Go->OnClick = [this] { GoClick(Go); };
  Save->OnClick = [this] { SaveClick(Save); };
  // Never beside the program, where the templates may lie.
  SaveDialog1->InitialDir = UserDocumentsFolder();
}

void TForm1::GoClick(TObject* /*Sender*/) {
  GenerateScript(Memo1->Lines, Memo2->Lines, templateFolder_);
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
