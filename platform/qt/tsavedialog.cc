#include "platform/qt/tsavedialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

namespace cubegen {

namespace {

// Qt's own dialog reads its state from the user's settings when it is made
// and writes it there when it is destroyed, and offers no way to turn either
// off. The tool keeps nothing between runs, so the user's settings are
// pointed beneath /dev/null, where no folder can ever be made: every read
// finds nothing, and every write gives up before it creates a file or a
// folder. The dialog's state lives in TSaveDialog instead.
void KeepNothingInTheUsersSettings() {
  static const bool pointed = [] {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, "/dev/null");
    return true;
  }();
  (void)pointed;
}

}  // namespace

TSaveDialog::TSaveDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

bool TSaveDialog::Execute() {
  KeepNothingInTheUsersSettings();
  QFileDialog dialog(owner_);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString());
  // The folders visited, the view and the column widths, as the last dialog
  // of this run left them; this also opens it in the last folder visited.
  if (!state_.isEmpty()) dialog.restoreState(state_);
  if (!FileName.empty()) {
    // The last file again, in its own folder.
    const QString path = QFile::decodeName(QByteArray::fromStdString(FileName));
    dialog.setDirectory(QFileInfo(path).absolutePath());
    dialog.selectFile(path);
  }
  Place(dialog);
  const int result = runner_ ? runner_(dialog) : dialog.exec();
  state_ = dialog.saveState();
  if (result != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return false;
  FileName = QFile::encodeName(chosen.front()).toStdString();
  return true;
}

void TSaveDialog::Place(QFileDialog& dialog) const {
  QScreen* screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The size it will show with; fixing it here keeps show() from changing it.
  if (!dialog.testAttribute(Qt::WA_Resized)) dialog.adjustSize();
  // The dialog's frame is not known before it is shown; it gets the same
  // decoration as the owner.
  QMargins frame;
  if (owner_ && owner_->window()->windowHandle()) {
    frame = owner_->window()->windowHandle()->frameMargins();
  }
  const QSize outer = dialog.size().grownBy(frame);
  const QRect monitor = screen->geometry();
  // move() places the frame's corner, which also keeps the dialog from
  // centring itself over its owner.
  dialog.move(monitor.x() + (monitor.width() - outer.width()) / 2,
              monitor.y() + (monitor.height() - outer.height()) / 3);
}

}  // namespace cubegen
