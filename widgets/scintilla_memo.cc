#include "widgets/scintilla_memo.h"

#include <Scintilla.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "platform/memory.h"
#include "text/utf8.h"

namespace cubegen {

namespace {

// The token of the mark a handler's step leaves on the editor's undo stack.
constexpr std::uintptr_t kHandlerStep = 1;

// The margins the editor has: line numbers in margin 0, symbols in margin 1.
constexpr int kNumberMargin = 0;
constexpr int kSymbolMargin = 1;

// The most bytes the editor takes in one piece.
constexpr std::size_t kPiece = std::size_t{8} << 20;

// How many lines a text has, counting what follows its last LF as one, and
// the bytes of its longest line, its line break left out.
struct TextShape {
  std::size_t lines = 1;
  std::size_t longest = 0;
};

TextShape ShapeOf(std::string_view bytes) {
  TextShape shape;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p != end) {
    const auto* lf =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* const lineEnd = lf ? lf : end;
    std::size_t length = static_cast<std::size_t>(lineEnd - p);
    if (length > 0 && lineEnd[-1] == '\r') --length;
    shape.longest = std::max(shape.longest, length);
    if (!lf) break;
    ++shape.lines;
    p = lf + 1;
  }
  return shape;
}

}  // namespace

ScintillaMemo::ScintillaMemo(EditorMessages send) : send_(send), shownChanges_(Lines.Changes()) {
  // A document without a style byte per text byte: the memo colours
  // nothing, and a script would cost twice its size in the editor. This
  // replaces the document the editor made.
  const std::intptr_t document = send_(SCI_CREATEDOCUMENT, 0, SC_DOCUMENTOPTION_STYLES_NONE);
  send_(SCI_SETDOCPOINTER, 0, document);
  send_(SCI_RELEASEDOCUMENT, 0, document);
  send_(SCI_SETCODEPAGE, SC_CP_UTF8);
  // Every byte the editor labels: it names the other control characters
  // and leaves DEL to the font, which has no glyph for it. Setting the code
  // page resets the labels, so this comes after it.
  send_(SCI_SETREPRESENTATION, reinterpret_cast<std::uintptr_t>("\x7F"), "DEL");
  // Each line is drawn apart and copied into the text area. Drawn straight
  // onto the window, a line relies on a clip that keeps it out of the
  // margin, and drawing a labelled byte lifts that clip: the lines after
  // it, scrolled to the right, would be drawn over the line numbers.
  send_(SCI_SETBUFFEREDDRAW, 1);
  // A text set keeps every CR and LF as given; Enter types CR LF, and
  // pasted lines get CR LF too.
  send_(SCI_SETEOLMODE, SC_EOL_CRLF);
  // No overwrite mode (Insert): typing over a byte that is not UTF-8 would
  // replace the characters after it as well.
  send_(SCI_CLEARCMDKEY, SCK_INSERT);
  // The horizontal scroll bar spans the widest line, not a fixed 2000
  // pixels: Show sets it for the text it shows, and it widens as lines
  // drawn (or typed) turn out wider.
  send_(SCI_SETSCROLLWIDTH, 1);
  send_(SCI_SETSCROLLWIDTHTRACKING, 1);
  send_(SCI_SETMARGINWIDTHN, kSymbolMargin, 0);
  send_(SCI_SETMARGINWIDTHN, kNumberMargin, 0);
  blinkPeriod_ = send_(SCI_GETCARETPERIOD);
  BindLines();
}

std::string_view ScintillaMemo::Bytes() const {
  const auto length = static_cast<std::size_t>(send_(SCI_GETLENGTH));
  // The text in one piece, NUL-terminated, inside the editor.
  const auto* data = reinterpret_cast<const char*>(send_(SCI_GETCHARACTERPOINTER));
  return std::string_view(data, length);
}

void ScintillaMemo::SetText(std::string_view bytes) {
  Show(bytes, /*step=*/false);
  NoteEdited();
}

void ScintillaMemo::NoteEdited() {
  edited_ = true;
  BindLines();
}

void ScintillaMemo::Show(std::string_view bytes, bool step, char* handedOver) {
  BeginText(step);
  const TextShape shape = ShapeOf(bytes);
  // Room for every line's start at once: the editor's line index would
  // otherwise grow, and be moved, as the lines go in. (A lone CR also ends a
  // line there; the room is a hint.)
  send_(SCI_ALLOCATELINES, static_cast<std::uintptr_t>(shape.lines));
  // The text goes in piece by piece into room made for all of it, and a
  // text handed over gives back each piece's memory once the editor holds
  // it: the two copies never stand whole side by side. Each piece ends
  // after a line break, so that no CR LF is split.
  send_(SCI_ALLOCATE, bytes.size() + 1);
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t length = std::min(kPiece, bytes.size() - at);
    if (at + length < bytes.size()) {
      const std::size_t lf = bytes.substr(at, length).rfind('\n');
      if (lf != std::string_view::npos) length = lf + 1;
    }
    send_(SCI_APPENDTEXT, length, bytes.data() + at);
    if (handedOver != nullptr) ReleasePages(handedOver + at, length);
    at += length;
  }
  EndText(shape.longest);
}

void ScintillaMemo::BeginText(bool step) {
  // Neither the old text nor the new one goes on the editor's undo stack: a
  // script kept there would double the memory the memo takes. Undoing a
  // handler's step is the memo's (the mark EndText leaves), and only the
  // last step is kept, so that the texts of earlier steps (a script each)
  // do not add up with every Go.
  if (!replacing_) {
    step_ = step;
    replacedText_ = step ? std::string(Bytes()) : std::string();
  }
  send_(SCI_SETUNDOCOLLECTION, 0);
  // No change notices while the text is replaced: a host may turn the whole
  // text into UTF-16 to announce it, several times the cost of taking it in.
  // (A replacing begun and left, by a handler that read what it rebuilt,
  // keeps the notices and the old text it saved.)
  if (!replacing_) events_ = send_(SCI_GETMODEVENTMASK);
  replacing_ = true;
  send_(SCI_SETMODEVENTMASK, 0);
  send_(SCI_CLEARALL);
  longest_ = 0;
}

void ScintillaMemo::EndText(std::size_t longest) {
  send_(SCI_SETMODEVENTMASK, static_cast<std::uintptr_t>(events_));
  replacing_ = false;
  send_(SCI_SETUNDOCOLLECTION, 1);
  send_(SCI_EMPTYUNDOBUFFER);
  if (step_) send_(SCI_ADDUNDOACTION, kHandlerStep, UNDO_NONE);
  // The scroll bar spans the longest line from the start, as wide as its
  // bytes in the font's widest advance: left to find it by drawing, the
  // editor would widen the bar after the first paint and lay out the text
  // again, which on a line of megabytes costs as much as the paint itself.
  // (A character of several bytes is narrower than that; a byte shown as a
  // labelled blob is wider, and the bar widens for it when it is drawn.)
  const std::string sample(64, 'M');
  const auto advance64 = send_(SCI_TEXTWIDTH, STYLE_DEFAULT, sample.c_str()) + 1;
  const auto width = static_cast<std::intptr_t>(
      std::min<double>(static_cast<double>(longest) * static_cast<double>(advance64) / 64.0,
                       std::numeric_limits<int>::max() / 2));
  FitMargin();
  FitCaretBlink();
  SetScrollWidth(std::max<std::intptr_t>(width, 1));
}

void ScintillaMemo::SetScrollWidth(std::intptr_t width) {
  send_(SCI_SETSCROLLWIDTH, static_cast<std::uintptr_t>(width));
}

void ScintillaMemo::EditorModified(int modification) {
  // The editor undid the mark of a handler's step; it takes no change of
  // the text until it is done undoing.
  if ((modification & SC_MOD_CONTAINER) && (modification & SC_PERFORMED_UNDO)) {
    CallSoon([this] { GiveBackReplacedText(); });
  }
}

void ScintillaMemo::GiveBackReplacedText() {
  const std::string text = std::move(replacedText_);
  // Given back as the user's own text, with nothing to redo.
  Show(text, /*step=*/false);
  NoteEdited();
}

void ScintillaMemo::PushLines() {
  // Notes given for the lines the handler leaves are the notes of the text
  // shown now.
  const bool noted = lineNotes_ && Lines.Changes() == notedChanges_;
  if (Lines.EndPassing()) {
    EndText(longest_);
  } else if (Lines.Changes() != shownChanges_) {
    // Lines hand their text over: the editor holds it from now on.
    std::string text = Lines.ReleaseText();
    Show(text, /*step=*/true, text.data());
  } else {
    // Lines are as they were bound (maybe taken by a read), and so is the
    // editor; passing on needs arming again.
    Lines.PassOnAfterClear(&store_);
    return;
  }
  edited_ = false;
  BindLines();
  if (noted) notedChanges_ = Lines.Changes();
}

void ScintillaMemo::BindLines() {
  // Taken when a handler first reads them: Go and Save never do, and a
  // script's copy would cost its size in time and memory.
  Lines.SetTextLater([this] { return Bytes(); });
  Lines.PassOnAfterClear(&store_);
  shownChanges_ = Lines.Changes();
}

// A handler that clears Lines rebuilds them: its lines are its step to undo.
void ScintillaMemo::EditorStore::Clear() {
  memo_.BeginText(/*step=*/true);
  bytes_ = lines_ = 0;
  reserved_ = 0;
  linesAllocated_ = false;
}

void ScintillaMemo::EditorStore::Append(std::string_view text) {
  const TextShape shape = ShapeOf(text);
  memo_.longest_ = std::max(memo_.longest_, shape.longest);
  const std::size_t breaks = shape.lines - 1;
  // Room for the line starts of all the text the reserve foretells, at
  // once: the editor's line index would otherwise grow by a sixth at a
  // time, each time moved to memory fresh from the system. The lines of a
  // piece after the reserve (the cube copies, which make most of a large
  // script) tell the lines of the rest, as they tell its bytes. At most a
  // line for every 8 bytes reserved (an index of half the text's size), in
  // case that piece was denser with breaks than the rest.
  if (reserved_ > bytes_ + text.size() && !linesAllocated_ && !text.empty()) {
    linesAllocated_ = true;
    const double linesPerByte = static_cast<double>(breaks) / static_cast<double>(text.size());
    const auto rest = static_cast<double>(reserved_ - bytes_ - text.size());
    const auto foretold =
        static_cast<std::uintptr_t>(static_cast<double>(lines_ + breaks) + linesPerByte * rest) + 2;
    const std::uintptr_t lines = std::min<std::uintptr_t>(foretold, reserved_ / 8);
    if (lines > static_cast<std::uintptr_t>(memo_.send_(SCI_GETLINECOUNT))) {
      memo_.send_(SCI_ALLOCATELINES, lines);
    }
  }
  memo_.send_(SCI_APPENDTEXT, text.size(), text.data());
  bytes_ += text.size();
  lines_ += breaks;
  memo_.KeepAlive();
}

void ScintillaMemo::EditorStore::Reserve(std::size_t bytes) {
  // The editor fills the room it makes with zeros, so room taken and never
  // written costs memory: taken only for a text of more than one piece,
  // whose growing would otherwise move it (and hold it twice meanwhile).
  if (bytes > kPiece / 2 && bytes > static_cast<std::size_t>(memo_.send_(SCI_GETLENGTH))) {
    memo_.send_(SCI_ALLOCATE, bytes + 1);
    reserved_ = bytes;
    linesAllocated_ = false;
  }
}

std::string_view ScintillaMemo::EditorStore::Text() const { return memo_.Bytes(); }

void ScintillaMemo::SetLineNotes(std::function<std::string(std::intptr_t line)> note) {
  lineNotes_ = std::move(note);
  notedChanges_ = Lines.Changes();
}

std::string ScintillaMemo::LineNote(std::intptr_t line) const {
  // The text the notes were given for, shown and not changed since.
  const bool unchanged =
      Lines.Changes() == notedChanges_ && shownChanges_ == notedChanges_ && !edited_;
  if (!lineNotes_ || !unchanged) return {};
  return lineNotes_(line);
}

void ScintillaMemo::ApplyDescription(const MemoDescription& memo) {
  SetLineNumbers(memo.lineNumbers);
  SetText(std::string(memo.firstLine) + "\r\n");
}

void ScintillaMemo::SetLineNumbers(bool on) {
  lineNumbers_ = on;
  send_(SCI_SETMARGINTYPEN, kNumberMargin, SC_MARGIN_NUMBER);
  marginDigits_ = 0;
  if (on) {
    FitMargin();
  } else {
    send_(SCI_SETMARGINWIDTHN, kNumberMargin, 0);
  }
}

void ScintillaMemo::FitCaretBlink() {
  // Lines of more bytes than this cost more to paint than a blink is worth.
  constexpr std::intptr_t kLongLine = std::intptr_t{64} << 10;
  const std::intptr_t line =
      send_(SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(send_(SCI_GETCURRENTPOS)));
  const std::intptr_t period =
      send_(SCI_LINELENGTH, static_cast<std::uintptr_t>(line)) > kLongLine ? 0 : blinkPeriod_;
  if (period != send_(SCI_GETCARETPERIOD))
    send_(SCI_SETCARETPERIOD, static_cast<std::uintptr_t>(period));
}

void ScintillaMemo::FitMargin() {
  if (!lineNumbers_) return;
  // Room for the highest number, two digits at least, and a digit's width
  // more as padding.
  int digits = 1;
  for (std::intptr_t n = send_(SCI_GETLINECOUNT); n >= 10; n /= 10) ++digits;
  digits = std::max(digits, 2);
  if (digits == marginDigits_) return;
  marginDigits_ = digits;
  const std::string nines(static_cast<std::size_t>(digits) + 1, '9');
  const std::intptr_t width = send_(SCI_TEXTWIDTH, STYLE_LINENUMBER, nines.c_str());
  send_(SCI_SETMARGINWIDTHN, kNumberMargin, width);
}

bool ScintillaMemo::DeleteStrayLeadByte() {
  if (!send_(SCI_GETSELECTIONEMPTY)) return false;
  const std::intptr_t at = send_(SCI_GETCURRENTPOS);
  if (!StrayLeadByteAt(at)) return false;
  send_(SCI_DELETERANGE, static_cast<std::uintptr_t>(at), 1);
  return true;
}

bool ScintillaMemo::StrayLeadByteAt(std::intptr_t at) const {
  // A well-formed sequence is at most four bytes: read those after `at`,
  // one by one (the whole text in one piece would mean moving it).
  const std::intptr_t end = std::min<std::intptr_t>(at + 4, send_(SCI_GETLENGTH));
  std::string bytes;
  for (std::intptr_t i = at; i < end; ++i) {
    bytes += static_cast<char>(send_(SCI_GETCHARAT, static_cast<std::uintptr_t>(i)));
  }
  if (bytes.empty()) return false;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // The editor takes any other byte alone already.
  if (lead < 0xC2 || lead > 0xF4) return false;
  return DecodeUtf8(bytes).length == 0;
}

std::string ScintillaMemo::SelectedBytes() const {
  struct Range {
    std::intptr_t start, end;
    bool operator<(const Range& other) const { return start < other.start; }
  };
  std::vector<Range> ranges;
  const std::intptr_t count = send_(SCI_GETSELECTIONS);
  for (std::intptr_t i = 0; i < count; ++i) {
    const auto n = static_cast<std::uintptr_t>(i);
    ranges.push_back({send_(SCI_GETSELECTIONNSTART, n), send_(SCI_GETSELECTIONNEND, n)});
  }
  // A rectangle is copied top to bottom, each row followed by a break.
  const bool rectangle = send_(SCI_SELECTIONISRECTANGLE) != 0;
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

void ScintillaMemo::SetFont(const char* name, int hundredths, bool monospaced) {
  send_(SCI_STYLESETFONT, STYLE_DEFAULT, name);
  send_(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT, hundredths);
  // Declared before the default style is copied to the others, so that
  // they all take it.
  send_(SCI_STYLESETCHECKMONOSPACED, STYLE_DEFAULT, monospaced);
  send_(SCI_STYLECLEARALL);
}

}  // namespace cubegen
