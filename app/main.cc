#include "app/main.h"

#include <utility>

#include "app/form1.h"
#include "app/window_options.h"
#include "core/errors.h"
#include "generator/run.h"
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
}

void TForm1::GoClick(TObject* /*Sender*/) {
  try {
    GenerateScript(Memo1->Lines, Memo2->Lines, templateFolder_);
  } catch (const EFOpenError& e) {
    // The box says too where the templates are looked for, and how to
    // choose another folder.
    const std::string because = e.reason().empty() ? "" : DisplayMessage(e.reason()) + "\n";
    throw Exception(e.what(), because + TemplateFolderLine(kWindowFront, templateFolder_));
  }
}

void TForm1::SaveClick(TObject* /*Sender*/) {
  if (!SaveDialog1->Execute()) return;
  WriteFileAtomically(SaveDialog1->FileName, Memo1->Bytes());
}

}  // namespace cubegen
