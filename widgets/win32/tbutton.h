#pragma once
// TButton on Win32: a push button that clicks on Enter while it has the
// focus, as on Space, and hands the focus on by Tab. A click runs OnClick
// through its form's TForm::RunHandler.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "widgets/form_description.h"
#include "widgets/win32/tform.h"

namespace cubegen {

class TButton : public TObject {
 public:
  /// A button on `form` as `button` describes it; the form owns it.
  TButton(TForm* form, const ButtonDescription& button);

  /// What a click does; nothing while empty.
  std::function<void()> OnClick;

  HWND Handle() const { return window_; }

  /// The name it was described with.
  std::string_view Name() const { return name_; }

  /// Clicks the button: runs OnClick through the form.
  void Click();

 private:
  static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR button);

  TForm* form_;
  HWND window_;
  std::string name_;
};

}  // namespace cubegen
