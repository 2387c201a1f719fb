/*
 * Derives a title by cutting the file name and lower-casing its tail.
 */
#include "widgets/title.h"

#include "platform/path.h"
#include "text/utf8.h"

namespace cubegen {

std::string TitleFor(std::string_view programFile, const LowerCase& lowerCase) {
  std::string_view name = FileNameOf(programFile);
  // "My.Tool.exe" gives "My"; without a period, npos keeps the whole name.
  name = name.substr(0, name.find('.'));
  if (name.empty()) return {};
  const int length = DecodeUtf8(name).length;
  const std::size_t first = length > 0 ? static_cast<std::size_t>(length) : 1;
  return std::string(name.substr(0, first)) + lowerCase(name.substr(first));
}

}  // namespace cubegen
