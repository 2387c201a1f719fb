// TButton on Win32, among the form's controls: Tab goes round them in order,
// Enter presses a button and breaks a line in a memo.

#include "win32_window_test.h"

namespace cubegen::testing {
namespace {

using namespace std::string_literals;

TEST_F(Win32WindowTest, TabGoesRoundInOrderEnterPressesAButtonAndBreaksALineInAMemo) {
  const HWND order[] = {form_->Memo1->Handle(), form_->Go->Handle(), form_->Memo2->Handle(),
                        form_->Save->Handle(), form_->Memo1->Handle()};
  for (int i = 0; i + 1 < 5; ++i) {
    ASSERT_EQ(::GetFocus(), order[i]) << i;
    Key(order[i], VK_TAB, L'\t');
    EXPECT_EQ(::GetFocus(), order[i + 1]) << i;
  }
  // Tab typed nothing into a memo.
  EXPECT_EQ(form_->Memo1->Text(), "Memo1\r\n");

  int clicks = 0;
  form_->Go->OnClick = [&] { ++clicks; };
  Key(form_->Go->Handle(), VK_RETURN, L'\r');
  Key(form_->Go->Handle(), VK_SPACE, L' ');
  EXPECT_EQ(clicks, 2);

  Key(form_->Memo1->Handle(), VK_RETURN, L'\r');
  EXPECT_EQ(form_->Memo1->Text(), "\r\nMemo1\r\n");
}

}  // namespace
}  // namespace cubegen::testing
