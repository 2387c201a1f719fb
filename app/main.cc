#include "app/main.h"

#include <utility>

#include "app/form1.h"
#include "generator/run.h"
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
}

void TForm1::GoClick(TObject* /*Sender*/) {
  const TemplateLoader load = [this](TStrings& staging, const std::string& path) {
    LoadTemplateFile(staging, path);
    lastRead_ = path;
  };
  try {
    GenerateScript(Memo1->Lines, Memo2->Lines, templateFolder_, load);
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
  WriteFileAtomically(SaveDialog1->FileName, Memo1->Bytes());
}

}  // namespace cubegen
