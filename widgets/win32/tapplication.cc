#include "widgets/win32/tapplication.h"

#include <Scintilla.h>
#include <windows.h>

#include "core/errors.h"
#include "platform/wide_windows.h"
#include "widgets/win32/tfinddialog.h"
#include "widgets/title.h"
#include "widgets/win32/tform.h"

namespace cubegen {

TApplication::TApplication(std::string_view programFile) : title_(TitleFor(programFile)) {
  // The memos' editor, linked into the program, registers its window class
  // for this module.
  static const bool registered = Scintilla_RegisterClasses(::GetModuleHandleW(nullptr)) != 0;
  (void)registered;
}

std::string TApplication::TitleFor(std::string_view programFile) {
  return cubegen::TitleFor(programFile, [](std::string_view text) {
    std::wstring wide = Wide(text);
    ::CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Narrow(wide);
  });
}

void TApplication::ShowMessage(const std::string& message, const std::string& reason) {
  const std::string text = DisplayMessage(message);
  const std::string because = DisplayMessage(reason);
  if (display_) {
    display_(title_, text, because);
    return;
  }
  const std::wstring body = because.empty() ? Wide(text) : Wide(text + "\r\n\r\n" + because);
  ::MessageBoxW(::GetActiveWindow(), body.c_str(), Wide(title_).c_str(),
                MB_OK | MB_ICONERROR | MB_APPLMODAL);
}

int TApplication::Run() {
  MSG message;
  BOOL got;
  while ((got = ::GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (got == -1) return 1;
    if (TakeDialogMessage(message) || TForm::PressShortcut(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace cubegen
