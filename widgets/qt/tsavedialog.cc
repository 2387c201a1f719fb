#include "widgets/qt/tsavedialog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTreeView>
#include <QWindow>
#include <algorithm>

#include "widgets/fit_on_screen.h"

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

// The widest text the file list shows in each of its columns after the name:
// size, type and date, in the forms and language the list itself uses.
QStringList WidestColumnTexts(const QFontMetrics& metrics) {
  const auto widest = [&](const QStringList& texts) {
    return *std::max_element(texts.begin(), texts.end(), [&](const QString& a, const QString& b) {
      return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
    });
  };
  const QLocale locale = QLocale::system();
  QStringList sizes, types, dates;
  for (qint64 bytes = 999; bytes < (qint64{1} << 50); bytes = bytes * 1024 + 1023) {
    sizes << locale.formattedDataSize(bytes);
  }
  // A folder, and the kind of file a script is saved as.
  types << QFileIconProvider().type(QFileInfo(QDir::rootPath()))
        << QMimeDatabase().mimeTypeForName("text/plain").comment();
  for (int month = 1; month <= 12; ++month) {
    dates << locale.toString(QDateTime(QDate(2000, month, 28), QTime(20, 58, 58)),
                             QLocale::ShortFormat);
  }
  return {widest(sizes), widest(types), widest(dates)};
}

// Widens the file list's size, type and date columns to their widest texts
// and the dialog with them, so that the list opens with every column whole
// (Qt sizes them for shorter texts, and the dialog for fewer columns). A
// column the last dialog left wider stays so. Called as the dialog shows,
// when the list has its room.
void ShowColumnsWhole(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>("treeView");
  if (!view) return;
  QHeaderView* header = view->header();
  const QFontMetrics metrics(view->font());
  // A cell's text stands between margins on both sides.
  const int padding =
      2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) +
      metrics.averageCharWidth();
  const QStringList texts = WidestColumnTexts(metrics);
  for (int column = 1; column <= texts.size() && column < header->count(); ++column) {
    const int width = std::max(header->sectionSizeHint(column),
                               metrics.horizontalAdvance(texts[column - 1]) + padding);
    if (header->sectionSize(column) < width) header->resizeSection(column, width);
  }
  // Shown, the list has its room: it grows by what its columns lack, and by
  // the vertical scroll bar that a long folder brings once it is read.
  int columns = 0;
  for (int column = 0; column < header->count(); ++column) {
    if (!header->isSectionHidden(column)) columns += header->sectionSize(column);
  }
  if (!view->verticalScrollBar()->isVisible()) {
    columns += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
  }
  const int lacking = columns - view->viewport()->width();
  if (lacking > 0) dialog.resize(dialog.width() + lacking, dialog.height());
}

}  // namespace

TSaveDialog::TSaveDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

bool TSaveDialog::Execute() {
  KeepNothingInTheUsersSettings();
  QFileDialog dialog(owner_);
  // Made on the owner's screen, so that its size and frame are reckoned at
  // that screen's scale from the start.
  if (owner_) dialog.setScreen(owner_->screen());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString());
  // The folders visited, the view and the column widths, as the last dialog
  // of this run left them; this also opens it in the last folder visited.
  if (!state_.isEmpty()) {
    dialog.restoreState(state_);
  } else if (!InitialDir.empty()) {
    dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(InitialDir)));
  }
  if (!FileName.empty()) {
    // The last file again, in its own folder.
    const QString path = QFile::decodeName(QByteArray::fromStdString(FileName));
    dialog.setDirectory(QFileInfo(path).absolutePath());
    dialog.selectFile(path);
  }
  // Sized and placed as it shows, when its parts have their sizes.
  dialog.installEventFilter(this);
  // The window behind stays busy (Save's handler runs on); the dialog takes
  // the arrow.
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  const int result = runner_ ? runner_(dialog) : dialog.exec();
  QGuiApplication::restoreOverrideCursor();
  state_ = dialog.saveState();
  if (result != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return false;
  FileName = QFile::encodeName(chosen.front()).toStdString();
  return true;
}

bool TSaveDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
      ShowColumnsWhole(*dialog);
      Place(*dialog);
    }
  }
  return QObject::eventFilter(watched, event);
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
  const QRect area = screen->availableGeometry();
  // Where it stands by design; on a screen too small for it, moved and if
  // need be shortened so that its whole frame is on the work area.
  const ScreenRect placed = FitOnScreen(
      {monitor.x() + (monitor.width() - outer.width()) / 2,
       monitor.y() + (monitor.height() - outer.height()) / 3, outer.width(), outer.height()},
      {area.x(), area.y(), area.width(), area.height()});
  // The client area inside that frame. Set as one rectangle: a move alone
  // would go by the frame Qt last knew, which for a window moving to a screen
  // of another scale is that of the screen it leaves.
  dialog.setGeometry(QRect(placed.x, placed.y, placed.width, placed.height) - frame);
}

}  // namespace cubegen
