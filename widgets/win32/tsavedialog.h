#pragma once
// TSaveDialog on Win32: the system's save-file dialog. It asks nothing
// before replacing a file, adds no extension, and proposes the last chosen
// path. What it remembers lives as long as the program.

#include <functional>
#include <optional>
#include <string>

#include "widgets/win32/tform.h"

namespace cubegen {

class TSaveDialog : public TObject {
 public:
  /// Asks for a path as the dialog would: the chosen one, or nothing when
  /// cancelled. Given the path proposed (UTF-8, maybe empty).
  using Runner = std::function<std::optional<std::string>(const std::string& proposed)>;

  /// A dialog for the window of `owner`, which also owns it.
  explicit TSaveDialog(TForm* owner);

  /// The full path of the last file chosen (UTF-8); empty at first.
  std::string FileName;

  /// The folder the dialog opens in before any file has been chosen;
  /// empty: the platform's choice.
  std::string InitialDir;

  /// Shows the dialog and waits. True when the user chose a file (FileName
  /// then holds its full path), false when the dialog was cancelled or
  /// closed (FileName then unchanged).
  bool Execute();

  /// Asks through `runner` instead of the system's dialog (tests answer
  /// it); an empty function brings the dialog back.
  void SetRunner(Runner runner) { runner_ = std::move(runner); }

 private:
  std::optional<std::string> AskSystem(const std::string& proposed) const;

  TForm* owner_;
  Runner runner_;
};

}  // namespace cubegen
