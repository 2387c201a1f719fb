#include "widgets/win32/tapplication.h"
#include <windows.h>

#include <Scintilla.h>

#include "platform/wide_windows.h"
#include "widgets/title.h"
#include "widgets/win32/taskbar_progress.h"
#include "widgets/win32/tfinddialog.h"
#include "widgets/win32/tform.h"

namespace cubegen {

namespace {

// How long a handler holds the loop before the windows paint, how often
// they paint then, and when the taskbar button shows that work goes on.
constexpr ULONGLONG kHeldBeforePainting = 400;  // ms
constexpr ULONGLONG kPaintEvery = 250;
constexpr ULONGLONG kHeldBeforeProgress = 1000;
// At most this many paints at a time: a window that paints without
// validating would otherwise keep one coming.
constexpr int kMostPaints = 64;

// When the loop last took a message, which starts any handler it runs, and
// when KeepAlive last let the windows paint.
ULONGLONG loopTook = 0;
ULONGLONG painted = 0;

TaskbarProgress& Progress() {
  static TaskbarProgress progress;
  return progress;
}

}  // namespace

void TApplication::KeepAlive(HWND window) {
  const ULONGLONG now = ::GetTickCount64();
  if (now - loopTook < kHeldBeforePainting || now - painted < kPaintEvery) return;
  painted = now;
  if (now - loopTook >= kHeldBeforeProgress) Progress().Busy(::GetAncestor(window, GA_ROOT));
  // Taking the paints also answers every message sent to this thread
  // meanwhile (the system's, other programs'); input and posted messages
  // stay queued.
  MSG message;
  for (int i = 0;
       i < kMostPaints && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT); ++i) {
    ::DispatchMessageW(&message);
  }
  ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

TApplication::TApplication(std::string_view programFile) : ApplicationBase(TitleFor(programFile)) {
  // The memos' editor, linked into the program, registers its window class
  // for this module.
  static const bool registered = Scintilla_RegisterClasses(::GetModuleHandleW(nullptr)) != 0;
  (void)registered;
}

// Runs before the base class is constructed, so it must not use object state.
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
    loopTook = ::GetTickCount64();
    Progress().Done();
    if (TakeDialogMessage(message) || TForm::TakeShortcut(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace cubegen
