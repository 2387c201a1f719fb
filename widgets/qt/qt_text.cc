/*
 * Hands the bytes or UTF-16 units to the codec with explicit lengths both ways, so a NUL inside
 * the text does not cut it short here.
 */
#include "widgets/qt/qt_text.h"

#include "widgets/qt/text_codec.h"

namespace cubegen {

QString ToQString(std::string_view bytes) {
  const std::u16string text = DecodeBytes(bytes);
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::string ToBytes(const QString& text) {
  return EncodeText(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<std::size_t>(text.size())));
}

}  // namespace cubegen
