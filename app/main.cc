#include "app/main.h"

#include <utility>

#include "generator/run.h"
#include "platform/safe_file.h"

namespace cubegen {

TForm1::TForm1(std::string templateFolder, QWidget* parent)
    : TForm(parent), templateFolder_(std::move(templateFolder)) {
  setupUi(this);
  SaveDialog1 = new TSaveDialog(this);
  Go->OnClick = [this](QObject* sender) { GoClick(sender); };
  Save->OnClick = [this](QObject* sender) { SaveClick(sender); };
}

void TForm1::GoClick(QObject* /*Sender*/) {
  GenerateScript(Memo1->Lines, Memo2->Lines, templateFolder_);
}

void TForm1::SaveClick(QObject* /*Sender*/) {
  if (!SaveDialog1->Execute()) return;
  WriteFileAtomically(SaveDialog1->FileName, Memo1->Bytes());
}

}  // namespace cubegen
