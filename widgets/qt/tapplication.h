#pragma once
// The application object: the title the tool shows in its error boxes and
// the edge at which every click handler runs. An error that ends a handler
// is caught here and shown, so no exception ever reaches Qt's event loop.

#include <QString>
#include <functional>
#include <string>
#include <string_view>

namespace cubegen {

class TForm;

class TApplication {
 public:
  /// Shows one error: the caption, the text of the box and its informative
  /// text (the system's reason, or empty).
  using ErrorDisplay =
      std::function<void(const QString& caption, const QString& text, const QString& reason)>;

  /// Becomes the application object, titled after `programFile` (a path).
  explicit TApplication(std::string_view programFile);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  /// The title for a program file path: its name without the folder, cut
  /// before the first period, every character but the first lower-cased.
  static QString TitleFor(std::string_view programFile);

  /// The application title.
  const QString& Title() const { return title_; }

  /// Runs a click handler of `form`: the form's memos take what the user
  /// typed, the handler runs, the memos show what it left (also when it
  /// failed), and then an error it raised is shown. Never throws.
  void HandleClick(TForm* form, const std::function<void()>& handler);

  /// Puts `display` in place of the message box (tests record the errors);
  /// an empty function brings the message box back.
  void SetErrorDisplay(ErrorDisplay display);

 private:
  // The error box: critical icon, OK only, modal, the title as caption, the
  // message with the period rule applied, and under it the system's reason
  // when there is one, with the rule applied too.
  void ShowMessage(const std::string& message, const std::string& reason);

  QString title_;
  ErrorDisplay display_;
};

/// The application object: the one made last and still alive, or else one
/// titled after the running program file.
TApplication& Application();

}  // namespace cubegen
