// The window program: the command line, the application object, the main
// window, the loop; the same on either toolkit.

#include <exception>
#include <string>

#include "app/program_icon.h"
#include "app/tform1.h"
#include "app/window_options.h"
#include "core/errors.h"
#include "platform/process.h"
#include "platform/program_file.h"

namespace {

// Tells the user `end`'s text: on the console or pipe the program was
// started from, when there is one (a Windows window program has none of its
// own); in a box of its own otherwise, as when started from a shortcut.
void TellUser(const cubegen::EarlyEnd& end) {
  try {
    if (cubegen::Tell(end)) return;
  } catch (const std::exception&) {
    // Nobody reads the console or pipe: the box says it instead.
  }
  cubegen::TApplication::ShowNotice(cubegen::TApplication::TitleFor(cubegen::ProgramFilePath()),
                                    end.text, end.error);
}

}  // namespace

int main(int argc, char** argv) {
  // Help, version and a bad command line need no display.
  cubegen::FrontOptions options;
  if (const auto end = cubegen::ReadFrontEnd(cubegen::kWindowFront,
                                             cubegen::ProgramArguments(argc, argv), options)) {
    TellUser(*end);
    return end->status;
  }
  // A file-size limit or a full pipe fails a Save with its message box
  // instead of killing the window.
  cubegen::ReportWriteLimitsAsErrors();
  try {
    cubegen::TApplication application(cubegen::ProgramFilePath());
    cubegen::SetProgramIdentity();
    cubegen::TForm1 form(application, options.templates.folder,
                         std::string(cubegen::ReasonText(options.templates.why)));
    form.Show();
    return application.Run();
  } catch (const std::exception& e) {
    TellUser({"cubegen: " + cubegen::DisplayLine(e) + "\n", true, 1});
    return 1;
  }
}
