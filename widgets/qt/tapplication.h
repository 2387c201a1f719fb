#pragma once
// The application object on Qt: the title the tool shows in its error
// boxes, the box itself, and the event loop that runs the forms. Forms show
// the errors that end their handlers through it (TForm::RunHandler).

#include <memory>
#include <string>
#include <string_view>

#include "widgets/application.h"

class QApplication;

namespace cubegen {

class TApplication : public ApplicationBase {
 public:
  /// Becomes the application object, titled after `programFile` (a path).
  /// Starts Qt unless it runs already (as in the tests); Qt sees only the
  /// program's name, as the arguments are the program's own. Raises
  /// Exception when there is no display to start on.
  explicit TApplication(std::string_view programFile);
  ~TApplication();

  /// The title for a program file path (widgets/title.h), letters
  /// lower-cased as Qt maps them.
  static std::string TitleFor(std::string_view programFile);

  /// Runs the event loop until the last form closes or the system asks the
  /// program to end; returns the exit status.
  int Run();

  /// Shows `text` in a message box of its own, captioned `caption`, for a
  /// program that has nowhere else to tell it; shown only once Qt runs (a
  /// Linux program has its standard error before that).
  static void ShowNotice(const std::string& caption, const std::string& text, bool error);

  /// A handler begins (true) or ends (false): while it runs, KeepAlive lets
  /// the windows paint and answer the window system, and the user's input
  /// to a form is held until the run is over, then delivered in order, as
  /// typed ahead (a click on Go meanwhile runs Go again afterwards). A
  /// dialog the handler opens takes its input as ever.
  static void SetBusy(bool busy);

  /// Called now and then by a long handler (between the pieces of a script
  /// going into a memo): at most every tenth of a second, runs the events
  /// waiting, input held as SetBusy says. Nothing outside a handler.
  static void KeepAlive();

 private:
  void ShowErrorBox(const std::string& text, const std::string& reason) override;

  std::string programName_;
  int qtArgc_ = 1;
  char* qtArgv_[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> qt_;  // when this object started Qt
};

}  // namespace cubegen
