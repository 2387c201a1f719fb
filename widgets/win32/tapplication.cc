#include "widgets/win32/tapplication.h"

#include <Scintilla.h>
#include <windows.h>

#include "core/errors.h"
#include "platform/path.h"
#include "platform/wide_windows.h"
#include "widgets/win32/tfinddialog.h"
#include "widgets/win32/tform.h"

namespace cubegen {

TApplication::TApplication(std::string_view programFile) : title_(TitleFor(programFile)) {
  // The memos' editor, linked into the program, registers its window class
  // for this module.
  static const bool registered = Scintilla_RegisterClasses(::GetModuleHandleW(nullptr)) != 0;
  (void)registered;
}

std::string TApplication::TitleFor(std::string_view programFile) {
  std::string_view name = FileNameOf(programFile);
  name = name.substr(0, name.find('.'));
  std::wstring text = Wide(name);
  if (text.empty()) return {};
  // The first character stays as it is, even when it takes two code units.
  const std::size_t first = IS_HIGH_SURROGATE(text[0]) && text.size() > 1 ? 2 : 1;
  if (text.size() > first) {
    ::CharLowerBuffW(text.data() + first, static_cast<DWORD>(text.size() - first));
  }
  return Narrow(text);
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
