// The window's commands as their keys reach them: Ctrl+S as Save, and each
// key answering only where its row of the form's table says.

#include "core/errors.h"
#include "widgets/qt/tbutton.h"
#include "widgets/qt/tfinddialog.h"
#include "widgets/qt/tmemo.h"
#include "window_test_util.h"

namespace cubegen::testing {
namespace {

class CommandKeysTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    memo_ = form_->Memo1;
  }

  TFindDialog* Dialog() const { return form_->findChild<TFindDialog*>(); }

  TMemo* memo_ = nullptr;
};

TEST_F(CommandKeysTest, CtrlSSavesThroughSavesDialogAsTheButtonDoes) {
  Templates("one\r\n", "two\n", "three", "four\r");
  Click(form_->Go);
  // The dialog answered at once: the shown window's dialog would offer
  // completions for a typed name.
  int dialogs = 0;
  const auto answer = [&](const std::string& path) {
    form_->SaveDialog1->SetRunner([&dialogs, path](QFileDialog& dialog) {
      ++dialogs;
      dialog.selectFile(QString::fromStdString(path));
      static_cast<QDialog&>(dialog).accept();  // QFileDialog's own
      return dialog.result();
    });
  };
  const std::string byKey = dir_ + "/by-key", byButton = dir_ + "/by-button";
  answer(byKey);
  QTest::keyClick(memo_, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(form_->SaveDialog1->FileName, byKey);
  answer(byButton);
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(byKey), form_->Memo1->Text());
  EXPECT_EQ(ReadBytes(byKey), ReadBytes(byButton));
  // With the focus on a button too.
  answer(byKey);
  QTest::keyClick(form_->Go, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs, 3);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(CommandKeysTest, ACommandsKeyAnswersOnlyWhereItsRowSays) {
  int saves = 0;
  form_->Save->OnClick = [&] { ++saves; };
  // A button's, from anywhere, while the button is enabled.
  form_->Save->setEnabled(false);
  QTest::keyClick(memo_, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 0);
  form_->Save->setEnabled(true);
  QTest::keyClick(memo_, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
  // A memo's, in a memo only.
  form_->Go->setFocus();
  QTest::keyClick(form_->Go, Qt::Key_F, Qt::ControlModifier);
  EXPECT_FALSE(Dialog());
  form_->Memo2->setFocus();
  QTest::keyClick(form_->Memo2, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(Dialog() && Dialog()->isVisible());
  // A row naming a button the form does not have is refused.
  TForm form(application_);
  const ButtonDescription missing{"Missing", {0, 0, 75, 25}, "Missing"};
  const CommandDescription rows[] = {{"Press", CtrlKey('P'), missing}};
  try {
    form.AddCommands(rows);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "The command Press has no button Missing");
  }
}

}  // namespace
}  // namespace cubegen::testing
