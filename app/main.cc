#include "app/main.h"

#include <utility>

#include "generator/run.h"
#include "platform/safe_file.h"

namespace cubegen {

TForm1::TForm1(TApplication& application, std::string templateFolder, QWidget* parent)
    : TForm(application, parent), templateFolder_(std::move(templateFolder)) {
  setupUi(this);
  SaveDialog1 = new TSaveDialog(this);
  connect(Go, &QAbstractButton::clicked, this, [this] { RunHandler([this] { GoClick(Go); }); });
  connect(Save, &QAbstractButton::clicked, this,
          [this] { RunHandler([this] { SaveClick(Save); }); });
}

void TForm1::GoClick(QObject* /*Sender*/) {
  GenerateScript(Memo1->Lines, Memo2->Lines, templateFolder_);
}

void TForm1::SaveClick(QObject* /*Sender*/) {
  if (!SaveDialog1->Execute()) return;
  WriteFileAtomically(SaveDialog1->FileName, Memo1->Bytes());
}

}  // namespace cubegen
