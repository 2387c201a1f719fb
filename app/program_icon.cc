#include "app/program_icon.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>

namespace cubegen {

QIcon ProgramIcon() {
  // One PNG per size, as the build drew them; the window system picks.
  QIcon icon;
  const QDir folder(QStringLiteral(":/icons"));
  for (const QString& name : folder.entryList({QStringLiteral("*.png")}, QDir::Files)) {
    const QString path = folder.filePath(name);
    icon.addFile(path, QImageReader(path).size());
  }
  return icon;
}

void SetProgramIdentity() {
  QApplication::setDesktopFileName(QStringLiteral(CUBEGEN_APP_ID));
  QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace cubegen
