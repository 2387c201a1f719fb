#include "platform/qt/tmemo.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <algorithm>

#include "platform/qt/qt_text.h"

namespace cubegen {

namespace {

// The margins the editor has: line numbers in margin 0, symbols in margin 1.
constexpr int kNumberMargin = 0;
constexpr int kSymbolMargin = 1;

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
  const auto byte = [&](long i) {
    return static_cast<unsigned char>(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(i)));
  };
  const unsigned char lead = byte(at);
  if (lead < 0xC2 || lead > 0xF4) return false;  // the editor takes these alone
  const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (at + length > SendScintilla(SCI_GETLENGTH)) return true;
  // The second byte's range excludes overlong forms, surrogates and code
  // points above U+10FFFF; the others are plain continuation bytes.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  const unsigned char second = byte(at + 1);
  if (second < low || second > high) return true;
  for (long i = 2; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if (next < 0x80 || next > 0xBF) return true;
  }
  return false;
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
