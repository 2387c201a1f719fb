/*
 * Converts by explicit length in both directions, so a NUL inside the text survives.
 */
#include "widgets/qt/qt_text.h"

namespace cubegen {

QString ToQString(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToBytes(const QString& text) { return text.toStdString(); }

}  // namespace cubegen
