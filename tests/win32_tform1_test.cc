// TForm1 on Win32: Go shows the script, Save writes it byte for byte.

#include <optional>

#include "generator/window_run.h"
#include "win32_window_test.h"

namespace cubegen::testing {
namespace {

TEST_F(Win32WindowTest, GoShowsTheScriptAndSaveWritesItByteForByte) {
  TStrings script, staging;
  GenerateScript(script, staging, dir_, LoaderFor(OpenInputFile));
  Click(form_->Go);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(form_->Memo1->Text(), script.Text());
  EXPECT_EQ(form_->Memo2->Text(), "four\r\n");

  // What the user then typed goes into the file too.
  Key(form_->Memo1->Handle(), 'X', L'x');
  std::vector<std::string> proposed;
  form_->SaveDialog1->SetRunner([&](const std::string& last) {
    proposed.push_back(last);
    return std::optional<std::string>(Path("out.s"));
  });
  Click(form_->Save);
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(Path("out.s")), "x" + script.Text());
  // The last path is proposed again.
  EXPECT_EQ(proposed, (std::vector<std::string>{"", Path("out.s")}));

  // A cancelled dialog writes nothing.
  form_->SaveDialog1->SetRunner([](const std::string&) { return std::nullopt; });
  Key(form_->Memo1->Handle(), 'Y', L'y');
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(Path("out.s")), "x" + script.Text());
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace cubegen::testing
