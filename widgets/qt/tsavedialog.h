#pragma once
// TSaveDialog: the save-file dialog. It asks nothing before replacing a
// file, adds no extension, proposes the last chosen path, opens wide enough
// for its file list to show every column whole, and stands centred left to
// right on the owner's monitor with its top one third of the way down the
// free space (moved and if need be shortened to fit a small screen). Qt's own dialog is used
// everywhere, so its look and placement do not depend on the desktop. What the dialog remembers
// (the folders visited, its view) lives as long as the program and is never written anywhere.

#include <QByteArray>
#include <QObject>
#include <functional>
#include <string>

class QFileDialog;
class QWidget;

namespace cubegen {

class TSaveDialog : public QObject {
  Q_OBJECT

 public:
  /// Runs a built and placed dialog; returns its result code.
  using Runner = std::function<int(QFileDialog& dialog)>;

  /// A dialog for the window `owner`, which also owns it.
  explicit TSaveDialog(QWidget* owner);

  /// The full path of the last file chosen (bytes); empty at first.
  std::string FileName;

  /// The folder the dialog opens in before any file has been chosen;
  /// empty: the platform's choice.
  std::string InitialDir;

  /// Shows the dialog and waits. True when the user chose a file (FileName
  /// then holds its full path), false when the dialog was cancelled or
  /// closed (FileName then unchanged).
  bool Execute();

  /// Runs every later dialog through `runner` instead of a modal exec()
  /// (tests answer the dialog); an empty function restores exec().
  void SetRunner(Runner runner) { runner_ = std::move(runner); }

 protected:
  /// Sizes and places the dialog as it shows.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place(QFileDialog& dialog) const;

  QWidget* owner_;
  Runner runner_;
  // The last dialog's state, as QFileDialog::saveState() gives it.
  QByteArray state_;
};

}  // namespace cubegen
