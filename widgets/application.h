#pragma once
// What the application object is on either toolkit: the title the tool
// shows in its error boxes, and the way an error that ended a handler
// reaches the user. The period rule and the tests' recorder live here once;
// each toolkit's TApplication only draws its box (ShowErrorBox).

#include <functional>
#include <string>

namespace cubegen {

class ApplicationBase {
 public:
  /// Shows one error: the caption, the text of the box and the system's
  /// reason (or empty), as UTF-8.
  using ErrorDisplay = std::function<void(const std::string& caption, const std::string& text,
                                          const std::string& reason)>;

  ApplicationBase(const ApplicationBase&) = delete;
  ApplicationBase& operator=(const ApplicationBase&) = delete;

  /// The application title.
  const std::string& Title() const { return title_; }

  /// Puts `display` in place of the message box (tests record the errors);
  /// an empty function brings the message box back.
  void SetErrorDisplay(ErrorDisplay display) { display_ = std::move(display); }

  /// The error box: error icon, OK only, modal, the title as caption, the
  /// message with the period rule applied, and under it the system's reason
  /// when there is one, with the rule applied too.
  void ShowMessage(const std::string& message, const std::string& reason);

 protected:
  explicit ApplicationBase(std::string title) : title_(std::move(title)) {}
  ~ApplicationBase() = default;

  /// Draws the toolkit's error box over the active window and waits for OK:
  /// `text`, and under it `reason` unless empty, both as they are shown.
  virtual void ShowErrorBox(const std::string& text, const std::string& reason) = 0;

 private:
  std::string title_;
  ErrorDisplay display_;
};

}  // namespace cubegen
