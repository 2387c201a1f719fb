#pragma once
// The application object: the title the tool shows in its error boxes, and
// the box itself. Forms show the errors that end their handlers through it
// (TForm::RunHandler).

#include <QString>
#include <functional>
#include <string>
#include <string_view>

namespace cubegen {

class TApplication {
 public:
  /// Shows one error: the caption, the text of the box and its informative
  /// text (the system's reason, or empty).
  using ErrorDisplay =
      std::function<void(const QString& caption, const QString& text, const QString& reason)>;

  /// Becomes the application object, titled after `programFile` (a path).
  explicit TApplication(std::string_view programFile);
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  /// The title for a program file path (widgets/title.h), letters
  /// lower-cased as Qt maps them.
  static std::string TitleFor(std::string_view programFile);

  /// The application title.
  const QString& Title() const { return title_; }

  /// Puts `display` in place of the message box (tests record the errors);
  /// an empty function brings the message box back.
  void SetErrorDisplay(ErrorDisplay display);

  /// The error box: critical icon, OK only, modal, the title as caption, the
  /// message with the period rule applied, and under it the system's reason
  /// when there is one, with the rule applied too.
  void ShowMessage(const std::string& message, const std::string& reason);

 private:
  QString title_;
  ErrorDisplay display_;
};

}  // namespace cubegen
