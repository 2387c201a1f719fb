#pragma once
// The application object on Win32: the title the tool shows in its error
// boxes, the box itself, and the message loop that runs the forms. Forms
// show the errors that end their handlers through it (TForm::RunHandler).

#include <functional>
#include <string>
#include <string_view>

namespace cubegen {

class TApplication {
 public:
  /// Shows one error: the caption, the text of the box and the system's
  /// reason (or empty), as UTF-8.
  using ErrorDisplay = std::function<void(const std::string& caption, const std::string& text,
                                          const std::string& reason)>;

  /// Becomes the application object, titled after `programFile` (a path,
  /// UTF-8). Registers the window classes its forms and memos use.
  explicit TApplication(std::string_view programFile);
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  /// The title for a program file path (widgets/title.h), letters
  /// lower-cased as the system maps them.
  static std::string TitleFor(std::string_view programFile);

  /// The application title.
  const std::string& Title() const { return title_; }

  /// Puts `display` in place of the message box (tests record the errors);
  /// an empty function brings the message box back.
  void SetErrorDisplay(ErrorDisplay display) { display_ = std::move(display); }

  /// The error box: error icon, OK only, modal to the active window, the
  /// title as caption, the message with the period rule applied, and under
  /// it the system's reason when there is one, with the rule applied too.
  void ShowMessage(const std::string& message, const std::string& reason);

  /// Runs the message loop until a form ends it (its window closed);
  /// returns the exit status it gave.
  int Run();

 private:
  std::string title_;
  ErrorDisplay display_;
};

}  // namespace cubegen
