// The window program on Windows: the application object, the main window,
// the message loop.

#include <windows.h>

#include <exception>
#include <string>

#include "app/main.h"
#include "app/window_options.h"
#include "core/errors.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/program_file.h"
#include "platform/wide_windows.h"

namespace {

// Tells the user `end`'s text: on the console or pipe the program was
// started from, when there is one (a window program has none of its own);
// in a message box otherwise, as when started from a shortcut.
void TellUser(const cubegen::EarlyEnd& end) {
  try {
    if (cubegen::Tell(end)) return;
  } catch (const std::exception&) {
    // Nobody reads the console or pipe: the box says it instead.
  }
  const std::string title = cubegen::TApplication::TitleFor(cubegen::ProgramFilePath());
  ::MessageBoxW(nullptr, cubegen::Wide(end.text).c_str(), cubegen::Wide(title).c_str(),
                MB_OK | (end.error ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace

int main(int argc, char** argv) {
  cubegen::FrontOptions options;
  if (const auto end = cubegen::ReadFrontEnd(cubegen::kWindowFront,
                                             cubegen::ProgramArguments(argc, argv), options)) {
    TellUser(*end);
    return end->status;
  }
  try {
    cubegen::TApplication application(cubegen::ProgramFilePath());
    cubegen::TForm1 form(application, options.templateFolder);
    form.Show();
    return application.Run();
  } catch (const std::exception& e) {
    TellUser({"cubegen: " + cubegen::DisplayLine(e) + "\n", true, 1});
    return 1;
  }
}
