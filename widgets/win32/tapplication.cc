#include "widgets/win32/tapplication.h"
#include <windows.h>

#include <Scintilla.h>

#include "platform/wide_windows.h"
#include "widgets/title.h"
#include "widgets/win32/tfinddialog.h"
#include "widgets/win32/tform.h"

namespace cubegen {

TApplication::TApplication(std::string_view programFile) : ApplicationBase(TitleFor(programFile)) {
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

void TApplication::ShowErrorBox(const std::string& text, const std::string& reason) {
  const std::wstring body = reason.empty() ? Wide(text) : Wide(text + "\r\n\r\n" + reason);
  ::MessageBoxW(::GetActiveWindow(), body.c_str(), Wide(Title()).c_str(),
                MB_OK | MB_ICONERROR | MB_APPLMODAL);
}

void TApplication::ShowNotice(const std::string& caption, const std::string& text, bool error) {
  ::MessageBoxW(nullptr, Wide(text).c_str(), Wide(caption).c_str(),
                MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

int TApplication::Run() {
  MSG message;
  BOOL got;
  while ((got = ::GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (got == -1) return 1;
    if (TakeDialogMessage(message) || TForm::TakeShortcut(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace cubegen
