#include "widgets/qt/tmemo.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "text/utf8.h"
#include "widgets/qt/qt_text.h"

namespace cubegen {

namespace {

// The margins the editor has: line numbers in margin 0, symbols in margin 1.
constexpr int kNumberMargin = 0;
constexpr int kSymbolMargin = 1;

// The length `bytes` take once the editor has made every line break CR LF,
// as it does to whatever it pastes or takes from a drop.
long LengthWithCrLf(std::string_view bytes) {
  long length = static_cast<long>(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++i;
    } else if (bytes[i] == '\r' || bytes[i] == '\n') {
      ++length;
    }
  }
  return length;
}

// Whether `text` is what the editor hands over when it copies `bytes`: the
// same bytes with every NUL made a space, or cut at the first NUL.
bool IsCopyOf(const QByteArray& text, std::string_view bytes) {
  const auto size = static_cast<std::size_t>(text.size());
  if (size > bytes.size()) return false;
  if (size < bytes.size() && bytes[size] != '\0') return false;
  for (std::size_t i = 0; i < size; ++i) {
    if (text[i] != bytes[i] && !(bytes[i] == '\0' && text[i] == ' ')) return false;
  }
  return true;
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QsciScintilla(parent), shownChanges_(Lines.Changes()) {
  // A document without a style byte per text byte: the memo colours
  // nothing, and a script would cost twice its size in the editor. This
  // replaces the document the editor made; the memo never uses
  // QsciScintilla's handle on that one (document(), setDocument()).
  void* document = reinterpret_cast<void*>(
      SendScintilla(SCI_CREATEDOCUMENT, 0UL, long{SC_DOCUMENTOPTION_STYLES_NONE}));
  SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
  SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);
  setUtf8(true);
  // Every byte the editor labels: it names the other control characters
  // and leaves DEL to the font, which has no glyph for it. Setting the
  // code page resets the labels, so this comes after it.
  SendScintilla(SCI_SETREPRESENTATION, "\x7F", "DEL");
  // Each line is drawn apart and copied into the text area. Drawn straight
  // onto the widget, a line relies on a clip that keeps it out of the
  // margin, and drawing a labelled byte lifts that clip: the lines after
  // it, scrolled to the right, would be drawn over the line numbers.
  SendScintilla(SCI_SETBUFFEREDDRAW, 1UL);
  // A text set keeps every CR and LF as given; Enter types CR LF, and
  // pasted lines get CR LF too.
  setEolMode(EolWindows);
  // No overwrite mode (Insert): typing over a byte that is not UTF-8 would
  // replace the characters after it as well.
  SendScintilla(SCI_CLEARCMDKEY, static_cast<unsigned long>(SCK_INSERT));
  // The horizontal scroll bar spans the widest line shown so far, not a
  // fixed 2000 pixels.
  SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  setFont(fixed);
  setMarginsFont(fixed);
  setMarginWidth(kSymbolMargin, 0);
  setMarginWidth(kNumberMargin, 0);
  // Any change the memo does not make itself (typing, pasting) must reach
  // Lines before the next handler. The memo's own changes send no signal.
  connect(this, &QsciScintilla::textChanged, this, [this] { edited_ = true; });
  connect(this, &QsciScintilla::linesChanged, this, &TMemo::FitMargin);
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int, int modification, const char*, int length) {
            KeepPastedBytes(modification, length);
          });
}

std::string TMemo::Text() const { return std::string(Bytes()); }

std::string_view TMemo::Bytes() const {
  const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
  // The text in one piece, NUL-terminated, inside the editor.
  const auto* data = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
  return std::string_view(data, length);
}

void TMemo::SetText(std::string_view bytes) {
  Show(bytes);
  edited_ = true;
}

void TMemo::Show(std::string_view bytes) {
  // Neither the old text nor the new one goes on the undo stack: a script
  // kept there would double the memory the memo takes.
  SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
  // No change events while the text is replaced: the editor would turn the
  // whole text into UTF-16 to announce it, several times the cost of taking
  // it in.
  const long events = SendScintilla(SCI_GETMODEVENTMASK);
  SendScintilla(SCI_SETMODEVENTMASK, 0UL);
  SendScintilla(SCI_CLEARALL);
  SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.data());
  SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(events));
  SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
  FitMargin();
}

void TMemo::PullLines() {
  if (!edited_) return;
  Lines.SetText(Bytes());
  shownChanges_ = Lines.Changes();
  edited_ = false;
}

void TMemo::PushLines() {
  if (Lines.Changes() == shownChanges_) return;
  Show(Lines.Text());
  shownChanges_ = Lines.Changes();
  edited_ = false;
}

QStringList TMemo::LinesProperty() const {
  QStringList lines;
  for (int i = 0; i < Lines.Count(); ++i) lines.append(ToQString(Lines[i]));
  return lines;
}

void TMemo::SetLinesProperty(const QStringList& lines) {
  std::string bytes;
  for (const QString& line : lines) bytes += ToBytes(line) + "\r\n";
  SetText(bytes);
}

void TMemo::SetLineNumbers(bool on) {
  lineNumbers_ = on;
  setMarginLineNumbers(kNumberMargin, on);
  marginDigits_ = 0;
  if (on) {
    FitMargin();
  } else {
    setMarginWidth(kNumberMargin, 0);
  }
}

void TMemo::FitMargin() {
  if (!lineNumbers_) return;
  // Room for the highest number, two digits at least, and a digit's width
  // more as padding.
  int digits = 1;
  for (int n = lines(); n >= 10; n /= 10) ++digits;
  digits = std::max(digits, 2);
  if (digits == marginDigits_) return;
  marginDigits_ = digits;
  setMarginWidth(kNumberMargin, QString(digits + 1, QLatin1Char('9')));
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  // The editor's Delete takes as many bytes as a lead byte announces, even
  // when they do not follow it: a stray lead byte would take the characters
  // after it along. It goes alone, like any other byte shown as a blob.
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier &&
      !hasSelectedText()) {
    const long at = SendScintilla(SCI_GETCURRENTPOS);
    if (StrayLeadByteAt(at)) {
      SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(at), 1L);
      return;
    }
  }
  QsciScintilla::keyPressEvent(event);
}

bool TMemo::StrayLeadByteAt(long at) const {
  // A well-formed sequence is at most four bytes: read those after `at`.
  const long end = std::min<long>(at + 4, SendScintilla(SCI_GETLENGTH));
  std::string bytes;
  for (long i = at; i < end; ++i) {
    bytes += static_cast<char>(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(i)));
  }
  if (bytes.empty()) return false;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // The editor takes any other byte alone already.
  if (lead < 0xC2 || lead > 0xF4) return false;
  return DecodeUtf8(bytes).length == 0;
}

QMimeData* TMemo::toMimeData(const QByteArray& text, bool rectangular) const {
  // The plain text stays as the editor makes it, for other programs.
  QMimeData* mime = QsciScintilla::toMimeData(text, rectangular);
  if (const std::optional<std::string> bytes = CopiedBytes(text)) {
    mime->setData(kBytesFormat, QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
  }
  return mime;
}

QByteArray TMemo::fromMimeData(const QMimeData* source, bool& rectangular) const {
  if (!source->hasFormat(kBytesFormat)) return QsciScintilla::fromMimeData(source, rectangular);
  // The editor reads the shape (a rectangle or a stream) from the formats
  // that carry no text; handing it only those spares it decoding the text.
  QMimeData shape;
  for (const QString& format : source->formats()) {
    if (format != kBytesFormat && !format.startsWith("text/plain")) shape.setData(format, {});
  }
  QsciScintilla::fromMimeData(&shape, rectangular);
  QByteArray bytes = source->data(kBytesFormat);
  // A rectangle goes in row by row with each byte as it is; a stream goes
  // in at once after its line breaks were made CR LF, and gets its own
  // bytes back at that moment.
  if (!rectangular) {
    pastedBytes_.emplace(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    pastedLength_ = LengthWithCrLf(*pastedBytes_);
    QTimer::singleShot(0, this, [this] { pastedBytes_.reset(); });
  }
  // The editor takes what it is handed up to the first NUL.
  bytes.replace('\0', ' ');
  return bytes;
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasFormat(kBytesFormat) || QsciScintilla::canInsertFromMimeData(source);
}

void TMemo::KeepPastedBytes(int modification, int length) {
  if (!(modification & SC_MOD_INSERTCHECK) || !pastedBytes_) return;
  const std::string bytes = std::move(*pastedBytes_);
  pastedBytes_.reset();
  // An insertion of another length is not the paste's (a drop onto the
  // dragged text itself inserts nothing): it keeps its text.
  if (length != pastedLength_) return;
  SendScintilla(SCI_CHANGEINSERTION, static_cast<uintptr_t>(bytes.size()), bytes.data());
}

std::optional<std::string> TMemo::CopiedBytes(const QByteArray& text) const {
  // The selection, or the whole lines it touches (copying a line).
  std::string selected = SelectedBytes();
  if (IsCopyOf(text, selected)) return selected;
  const auto lineStart = [&](long line) {
    return SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  };
  const auto lineOf = [&](unsigned int positionMessage) {
    return SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(SendScintilla(positionMessage)));
  };
  const long start = lineStart(lineOf(SCI_GETSELECTIONSTART));
  long end = lineStart(lineOf(SCI_GETSELECTIONEND) + 1);
  if (end < 0) end = SendScintilla(SCI_GETLENGTH);  // the last line
  const std::string_view lines = Bytes().substr(static_cast<std::size_t>(start),
                                                static_cast<std::size_t>(end - start));
  if (IsCopyOf(text, lines)) return std::string(lines);
  return std::nullopt;
}

std::string TMemo::SelectedBytes() const {
  struct Range {
    long start, end;
    bool operator<(const Range& other) const { return start < other.start; }
  };
  std::vector<Range> ranges;
  const long count = SendScintilla(SCI_GETSELECTIONS);
  for (long i = 0; i < count; ++i) {
    const auto n = static_cast<unsigned long>(i);
    ranges.push_back({SendScintilla(SCI_GETSELECTIONNSTART, n), SendScintilla(SCI_GETSELECTIONNEND, n)});
  }
  // A rectangle is copied top to bottom, each row followed by a break.
  const bool rectangle = SendScintilla(SCI_SELECTIONISRECTANGLE) != 0;
  if (rectangle) std::sort(ranges.begin(), ranges.end());
  const std::string_view text = Bytes();
  std::string bytes;
  for (const Range& range : ranges) {
    bytes += text.substr(static_cast<std::size_t>(range.start),
                         static_cast<std::size_t>(range.end - range.start));
    if (rectangle) bytes += "\r\n";
  }
  return bytes;
}

bool TMemo::event(QEvent* event) {
  // Tab and Shift+Tab move the focus, as in every other control of the
  // form; the editor would type them.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      QWidget::focusNextPrevChild(!back);
      return true;
    }
  }
  return QsciScintilla::event(event);
}

}  // namespace cubegen
