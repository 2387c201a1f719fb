#include "widgets/qt/memo_clipboard.h"

#include <Scintilla.h>

#include <algorithm>
#include <utility>

namespace cubegen {

namespace {

std::string_view EditorBytes(const EditorMessages& send) {
  return {reinterpret_cast<const char*>(send(SCI_GETCHARACTERPOINTER)),
          static_cast<std::size_t>(send(SCI_GETLENGTH))};
}

// Whether `bytes` read as the text the editor hands over: as UTF-8,
// invalid bytes replaced and every NUL made a space.
bool ReadsAs(std::string_view bytes, const QString& text) {
  std::string spaced(bytes);
  std::replace(spaced.begin(), spaced.end(), '\0', ' ');
  return QString::fromUtf8(spaced.data(), static_cast<qsizetype>(spaced.size())) == text;
}

// The length `bytes` take once the editor has made every line break CR LF,
// as it does to whatever it pastes or takes from a drop.
std::intptr_t LengthWithCrLf(std::string_view bytes) {
  auto length = static_cast<std::intptr_t>(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++i;
    } else if (bytes[i] == '\r' || bytes[i] == '\n') {
      ++length;
    }
  }
  return length;
}

}  // namespace

std::optional<std::string> CopiedBytes(const EditorMessages& send, const std::string& selected,
                                       const QString& copied) {
  const QString text = QString(copied).replace(QChar(0), QChar(' '));
  if (ReadsAs(selected, text)) return selected;
  const auto lineStart = [&](std::intptr_t line) {
    return send(SCI_POSITIONFROMLINE, static_cast<std::uintptr_t>(line));
  };
  const auto lineOf = [&](unsigned int positionMessage) {
    return send(SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(send(positionMessage)));
  };
  const std::intptr_t start = lineStart(lineOf(SCI_GETSELECTIONSTART));
  std::intptr_t end = lineStart(lineOf(SCI_GETSELECTIONEND) + 1);
  if (end < 0) end = send(SCI_GETLENGTH);  // the last line
  const std::string_view lines = EditorBytes(send).substr(static_cast<std::size_t>(start),
                                                          static_cast<std::size_t>(end - start));
  if (ReadsAs(lines, text)) return std::string(lines);
  return std::nullopt;
}

void PasteBytes(const EditorMessages& send, std::string_view bytes) {
  send(SCI_BEGINUNDOACTION);
  send(SCI_REPLACESEL, 0, "");
  send(SCI_ADDTEXT, bytes.size(), bytes.data());
  send(SCI_ENDUNDOACTION);
  send(SCI_SCROLLCARET);
}

void PasteRectangle(const EditorMessages& send, std::string_view bytes) {
  if (send(SCI_GETREADONLY)) return;
  send(SCI_BEGINUNDOACTION);
  send(SCI_REPLACESEL, 0, "");
  const std::intptr_t caret = send(SCI_GETCURRENTPOS);
  const auto column =
      static_cast<std::uintptr_t>(send(SCI_GETCOLUMN, static_cast<std::uintptr_t>(caret)));
  auto line =
      static_cast<std::uintptr_t>(send(SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(caret)));
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view row = bytes.substr(at, end - at);
    // Past the row's line break: CR LF, a lone CR or a lone LF.
    at = end + 1;
    if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++at;
    if (line >= static_cast<std::uintptr_t>(send(SCI_GETLINECOUNT))) {
      send(SCI_APPENDTEXT, 2, "\r\n");
    }
    std::intptr_t position = send(SCI_FINDCOLUMN, line, static_cast<std::intptr_t>(column));
    const auto reached =
        static_cast<std::uintptr_t>(send(SCI_GETCOLUMN, static_cast<std::uintptr_t>(position)));
    std::string inserted(reached < column && !row.empty() ? column - reached : 0, ' ');
    inserted += row;
    send(SCI_SETTARGETRANGE, static_cast<std::uintptr_t>(position), position);
    send(SCI_REPLACETARGET, inserted.size(), inserted.data());
    ++line;
  }
  send(SCI_ENDUNDOACTION);
  send(SCI_SETEMPTYSELECTION, static_cast<std::uintptr_t>(caret));
}

void PasteOnItsWay::Expect(std::string bytes) {
  length_ = LengthWithCrLf(bytes);
  bytes_ = std::move(bytes);
}

void PasteOnItsWay::Keep(const EditorMessages& send, int modification, std::intptr_t length) {
  if (!(modification & SC_MOD_INSERTCHECK) || !bytes_) return;
  const std::string bytes = std::move(*bytes_);
  bytes_.reset();
  // An insertion of another length is not the drop's (a drop onto the
  // dragged text itself inserts nothing): it keeps its text.
  if (length != length_) return;
  send(SCI_CHANGEINSERTION, bytes.size(), bytes.data());
}

}  // namespace cubegen
