/*
 * Shows a memo to screen readers as editable text of several lines, through Qt's accessibility
 * interfaces. InstallMemoAccessible registers the factory with which Qt makes a MemoAccessible for
 * a TMemo; that object keeps no copy of the text and asks the editor at each call. Text offsets go
 * through Position on the way in and Offset on the way out. NoteCaretForScreenReaders reports the
 * caret's place as an event, apart from those queries.
 */
#include "widgets/qt/memo_accessible.h"

#include <QAccessibleWidget>

#include "widgets/qt/tmemo.h"

namespace cubegen {

namespace {

// Offsets of Qt's text interface count UTF-16 code units; the editor's
// positions count bytes, and it converts between the two itself (a byte
// that is not UTF-8 is one unit, as it is one U+FFFD in the text).
class MemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit MemoAccessible(TMemo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Cast before it becomes a void pointer: the text interface is a second base and lies at
    // another address than the first.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Send(SCI_GETREADONLY);
    state.readOnly = !state.editable;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return text(0, characterCount());
    return QAccessibleWidget::text(t);
  }

  // The text interface.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index < 0 || index >= selectionCount()) return;
    const auto n = static_cast<uptr_t>(index);
    *start = Offset(Send(SCI_GETSELECTIONNSTART, n));
    *end = Offset(Send(SCI_GETSELECTIONNEND, n));
  }
  int selectionCount() const override {
    // The editor has at least one selection, if only the bare caret, which is not to be reported
    // as selected text.
    if (Send(SCI_GETSELECTIONEMPTY)) return 0;
    return static_cast<int>(Send(SCI_GETSELECTIONS));
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { Send(SCI_SETEMPTYSELECTION, Send(SCI_GETCURRENTPOS)); }
  void setSelection(int, int start, int end) override {
    Send(SCI_SETSEL, static_cast<uptr_t>(Position(start)), Position(end));
  }
  int cursorPosition() const override { return Offset(Send(SCI_GETCURRENTPOS)); }
  void setCursorPosition(int position) override {
    Send(SCI_GOTOPOS, static_cast<uptr_t>(Position(position)));
  }
  QString text(int start, int end) const override {
    const sptr_t from = Position(start);
    const sptr_t to = Position(end);
    // With a reversed range, to - from would turn into a huge unsigned count.
    if (to <= from) return {};
    const std::string_view bytes =
        Memo()->Bytes().substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  int characterCount() const override { return Offset(Send(SCI_GETLENGTH)); }
  QRect characterRect(int offset) const override {
    const sptr_t at = Position(offset);
    const int x = static_cast<int>(Send(SCI_POINTXFROMPOSITION, 0, at));
    const int y = static_cast<int>(Send(SCI_POINTYFROMPOSITION, 0, at));
    const int next = static_cast<int>(Send(SCI_POINTXFROMPOSITION, 0, Send(SCI_POSITIONAFTER, at)));
    const int height = static_cast<int>(Send(SCI_TEXTHEIGHT, Send(SCI_LINEFROMPOSITION, at)));
    const QPoint corner = Memo()->viewport()->mapToGlobal(QPoint(x, y));
    // At a line's end the next position is on the line below, further left, so the difference can
    // be negative; the width is at least 1.
    return QRect(corner, QSize(std::max(next - x, 1), height));
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint at = Memo()->viewport()->mapFromGlobal(point);
    return Offset(Send(SCI_POSITIONFROMPOINT, at.x(), at.y()));
  }
  void scrollToSubstring(int start, int end) override {
    // The second position is the one the editor favours when the range is too long for the view,
    // here the start.
    Send(SCI_SCROLLRANGE, static_cast<uptr_t>(Position(end)), Position(start));
  }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  TMemo* Memo() const { return static_cast<TMemo*>(widget()); }
  sptr_t Send(unsigned int message, uptr_t wParam = 0, sptr_t lParam = 0) const {
    return Memo()->send(message, wParam, lParam);
  }
  // Code units before byte `position`, and the byte at `offset` units.
  int Offset(sptr_t position) const {
    return static_cast<int>(Send(SCI_COUNTCODEUNITS, 0, position));
  }
  sptr_t Position(int offset) const {
    const sptr_t position = Send(SCI_POSITIONRELATIVECODEUNITS, 0, std::max(offset, 0));
    // The editor answers 0 for an offset past the end as well as for the start. In a text of a
    // two-byte letter and an "a", offset 1 gives byte 2, while offset 5 gives 0 and is taken as
    // the length, 3.
    return offset > 0 && position == 0 ? Send(SCI_GETLENGTH) : position;
  }
};

QAccessibleInterface* MemoAccessibleFor(const QString& className, QObject* object) {
  // Qt tries the names of an object's base classes too, so a class derived from TMemo still gets
  // here under TMemo's name.
  if (className != QLatin1String(TMemo::staticMetaObject.className())) return nullptr;
  auto* memo = qobject_cast<TMemo*>(object);
  return memo ? new MemoAccessible(memo) : nullptr;
}

}  // namespace

void InstallMemoAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(MemoAccessibleFor);
    return true;
  }();
  (void)installed;
}

void NoteCaretForScreenReaders(TMemo* memo) {
  // Counting code units up to the caret costs time in a long text, and is spared while no
  // assistive tool listens.
  if (!QAccessible::isActive()) return;
  QAccessibleTextCursorEvent moved(
      memo, static_cast<int>(memo->send(SCI_COUNTCODEUNITS, 0, memo->send(SCI_GETCURRENTPOS))));
  QAccessible::updateAccessibility(&moved);
}

}  // namespace cubegen
