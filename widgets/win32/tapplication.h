#pragma once
// The application object on Win32: the title the tool shows in its error
// boxes, the box itself, and the message loop that runs the forms. Forms
// show the errors that end their handlers through it (TForm::RunHandler).

#include <windows.h>

#include <string>
#include <string_view>

#include "widgets/application.h"

namespace cubegen {

class TApplication : public ApplicationBase {
 public:
  /// Becomes the application object, titled after `programFile` (a path,
  /// UTF-8). Registers the window classes its forms and memos use.
  explicit TApplication(std::string_view programFile);

  /// The title for a program file path (widgets/title.h), letters
  /// lower-cased as the system maps them.
  static std::string TitleFor(std::string_view programFile);

  /// Runs the message loop until a form ends it (its window closed);
  /// returns the exit status it gave.
  int Run();

  /// Called while a handler runs (between the pieces of a script it writes
  /// into a memo on `window`): once the handler has held the message loop
  /// for 0.4 s, and then every quarter of a second, the
  /// windows paint what needs it and the messages that the system and other
  /// programs send are answered, so that a long run never looks dead, while
  /// the user's input and every posted message wait for the loop, which
  /// delivers them in order once the handler is done. After a second the
  /// taskbar button of `window`'s form shows that work goes on, until the
  /// loop runs again.
  static void KeepAlive(HWND window);

  /// Shows `text` in a message box of its own, captioned `caption`: what a
  /// window program started with no console (from a shortcut) is told by.
  static void ShowNotice(const std::string& caption, const std::string& text, bool error);

 private:
  void ShowErrorBox(const std::string& text, const std::string& reason) override;
};

}  // namespace cubegen
