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
#include "platform/template_folder.h"
#include "platform/wide_windows.h"

namespace {

// Tells the user `text`: on the console or pipe the program was started
// from, when there is one (a window program has none of its own); in a
// message box otherwise, as when started from a shortcut.
void Tell(const std::string& text, bool error) {
  try {
    if (cubegen::WriteText(error ? cubegen::TextStream::kError : cubegen::TextStream::kOutput,
                           text)) {
      return;
    }
  } catch (const std::exception&) {
    // Nobody reads the console or pipe: the box says it instead.
  }
  const std::string title = cubegen::TApplication::TitleFor(cubegen::ProgramFilePath());
  ::MessageBoxW(nullptr, cubegen::Wide(text).c_str(), cubegen::Wide(title).c_str(),
                MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace

int main(int argc, char** argv) {
  cubegen::WindowOptions options;
  if (const auto end =
          cubegen::ReadWindowCommandLine(cubegen::ProgramArguments(argc, argv), options)) {
    Tell(end->text, end->error);
    return end->status;
  }
  try {
    cubegen::TApplication application(cubegen::ProgramFilePath());
    // The folder is chosen once, at start: every Go reads the same set.
    cubegen::TForm1 form(
        application, cubegen::TemplateFolder(options.templates, cubegen::ProgramTemplatePlaces()));
    form.Show();
    return application.Run();
  } catch (const std::exception& e) {
    Tell("cubegen: " + cubegen::DisplayLine(e) + "\n", true);
    return 1;
  }
}
