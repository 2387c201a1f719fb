// TApplication on Win32: a handler's error shows in the box captioned with
// the program's title, and the window goes on.

#include "core/errors.h"
#include "generator/window_run.h"
#include "platform/system_reason.h"
#include "platform/wide_windows.h"
#include "win32_window_test.h"

namespace cubegen::testing {
namespace {

TEST_F(Win32WindowTest, ErrorsShowInTheBoxCaptionedWithTheProgramsTitle) {
  ::DeleteFileW(Wide(Path("2.s")).c_str());
  TStrings left, staged;
  EXPECT_THROW(GenerateScript(left, staged, dir_, LoaderFor(OpenInputFile)), EFOpenError);
  Click(form_->Go);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Gen");
  EXPECT_EQ(boxes_[0].text, "Cannot open file " + Path("2.s") + ".");
  EXPECT_EQ(boxes_[0].reason, SystemReason(ERROR_FILE_NOT_FOUND) + ".\nTemplates are read from " +
                                  dir_ + "; cubegen -t DIR reads them from another folder.");
  // The memo shows what the run appended before it stopped.
  EXPECT_EQ(form_->Memo1->Text(), left.Text());

  // A Save that cannot create its file leaves the old one as it was.
  WriteBytes(Path("kept.s"), "old");
  form_->SaveDialog1->SetRunner(
      [&](const std::string&) { return std::optional<std::string>(Path("no folder\\x.s")); });
  Click(form_->Save);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text.rfind("Cannot create file " + Path("no folder\\x.s"), 0), 0u);
  EXPECT_EQ(ReadBytes(Path("kept.s")), "old");
}

}  // namespace
}  // namespace cubegen::testing
