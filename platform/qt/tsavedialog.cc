#include "platform/qt/tsavedialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

namespace cubegen {

namespace {

// Qt's own dialog stores its folder history in the user's settings whenever
// it closes. The tool keeps nothing between runs, so that history goes to a
// folder that lives only as long as the program.
void KeepDialogHistoryForThisRunOnly() {
  static QTemporaryDir folder;
  static const bool redirected = [] {
    if (folder.isValid()) {
      QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
      QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
    return folder.isValid();
  }();
  (void)redirected;
}

}  // namespace

TSaveDialog::TSaveDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

bool TSaveDialog::Execute() {
  KeepDialogHistoryForThisRunOnly();
  QFileDialog dialog(owner_);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString());
  if (!FileName.empty()) {
    // The last file again, in its own folder.
    const QString path = QFile::decodeName(QByteArray::fromStdString(FileName));
    dialog.setDirectory(QFileInfo(path).absolutePath());
    dialog.selectFile(path);
  }
  Place(dialog);
  const int result = runner_ ? runner_(dialog) : dialog.exec();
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
