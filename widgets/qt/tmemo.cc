#include "widgets/qt/tmemo.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <string>

#include "widgets/qt/memo_accessible.h"
#include "widgets/qt/qt_text.h"
#include "widgets/qt/tfinddialog.h"

namespace cubegen {

namespace {

// The editor's messages, straight to its own function.
EditorMessages MessagesOf(const ScintillaEditBase* editor) {
  return {reinterpret_cast<EditorMessages::Function>(editor->send(SCI_GETDIRECTFUNCTION)),
          static_cast<std::intptr_t>(editor->send(SCI_GETDIRECTPOINTER))};
}

// The editor marks a rectangle it copies with an empty entry of this type.
constexpr char kRectangleFormat[] = "text/x-rectangular-marker";

std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The editor's notion of a colour: red in the lowest byte.
std::intptr_t ColourOf(const QColor& colour) {
  return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// The keys that paste; the editor's own paste would take only the text.
bool IsPasteKey(const QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  return (modifiers == Qt::ControlModifier && event->key() == Qt::Key_V) ||
         (modifiers == Qt::ShiftModifier && event->key() == Qt::Key_Insert);
}

}  // namespace

TMemo::TMemo(QWidget* parent) : ScintillaEditBase(parent), ScintillaMemo(MessagesOf(this)) {
  InstallMemoAccessible();
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const double points = fixed.pointSizeF() > 0 ? fixed.pointSizeF() : 10.0;
  SetFont(fixed.family().toUtf8().constData(), static_cast<int>(points * SC_FONT_SIZE_MULTIPLIER),
          QFontInfo(fixed).fixedPitch());
  // The system's colours, as the toolkit's own text boxes use them.
  const QPalette colours = palette();
  send(SCI_STYLESETFORE, STYLE_DEFAULT, ColourOf(colours.color(QPalette::Text)));
  send(SCI_STYLESETBACK, STYLE_DEFAULT, ColourOf(colours.color(QPalette::Base)));
  send(SCI_STYLECLEARALL);
  send(SCI_STYLESETBACK, STYLE_LINENUMBER, ColourOf(colours.color(QPalette::Window)));
  send(SCI_SETCARETFORE, ColourOf(colours.color(QPalette::Text)));
  // Qt paints the widget through a buffer of its own and clips each line
  // to the text area itself: a second buffer per line would only leave its
  // last column of pixels unpainted, a dotted line down the text's right edge.
  send(SCI_SETBUFFEREDDRAW, 0);
  // The memo's own menu, whose Paste carries the bytes.
  send(SCI_USEPOPUP, SC_POPUP_NEVER);
  // Any change the memo does not make itself (typing, pasting) must reach
  // Lines before the next handler. The memo's own changes send no notice.
  connect(this, &ScintillaEditBase::notifyChange, this, [this] { NoteEdited(); });
  connect(this, &ScintillaEditBase::linesAdded, this, [this] { FitMargin(); });
  connect(this, &ScintillaEditBase::modified, this,
          [this](Scintilla::ModificationFlags type, Scintilla::Position,
                 Scintilla::Position length) { EditorModified(static_cast<int>(type), length); });
  connect(this, &ScintillaEditBase::aboutToCopy, this, [this](QMimeData* mime) { AddBytes(mime); });
  connect(this, &ScintillaEditBase::updateUi, this,
          [this](Scintilla::Update) { NoteCaretForScreenReaders(this); });
}

TMemo::TMemo(QWidget* form, const MemoDescription& memo) : TMemo(form) {
  setObjectName(ToQString(memo.name));
  setGeometry(memo.bounds.x, memo.bounds.y, memo.bounds.width, memo.bounds.height);
  setAccessibleName(ToQString(memo.accessibleName));
  send(SCI_SETWRAPMODE, SC_WRAP_NONE);
  // The editor shows its bars as needed or never; the form wants them
  // always or never.
  send(SCI_SETVSCROLLBAR, memo.scrollBars);
  send(SCI_SETHSCROLLBAR, memo.scrollBars);
  const Qt::ScrollBarPolicy bars = memo.scrollBars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  setVerticalScrollBarPolicy(bars);
  setHorizontalScrollBarPolicy(bars);
  ApplyDescription(memo);
}

void TMemo::SetDescription(std::string_view text) {
  const QString described = ToQString(text);
  setToolTip(described);
  setAccessibleDescription(described);
}

void TMemo::AddBytes(QMimeData* mime) const {
  // The text the editor hands over is its bytes read as UTF-8, invalid
  // bytes replaced and every NUL made a space: the bytes copied are those
  // that read the same.
  const QString text = QString(mime->text()).replace(QChar(0), QChar(' '));
  if (const std::optional<std::string> bytes = CopiedBytes([&](std::string_view candidate) {
        std::string spaced(candidate);
        std::replace(spaced.begin(), spaced.end(), '\0', ' ');
        return QString::fromUtf8(spaced.data(), static_cast<qsizetype>(spaced.size())) == text;
      })) {
    mime->setData(kBytesFormat, QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
  }
}

void TMemo::Paste(QClipboard::Mode mode) {
  const QMimeData* mime = QApplication::clipboard()->mimeData(mode);
  if (mime == nullptr || !mime->hasFormat(kBytesFormat)) {
    if (mode == QClipboard::Clipboard) send(SCI_PASTE);
    return;
  }
  const QByteArray bytes = mime->data(kBytesFormat);
  if (mime->hasFormat(kRectangleFormat)) {
    PasteRectangle(View(bytes));
  } else if (!send(SCI_GETREADONLY)) {
    // The bytes in place of the selection, as one step to undo.
    const std::string_view pasted = View(bytes);
    Send()(SCI_BEGINUNDOACTION);
    Send()(SCI_REPLACESEL, 0, "");
    Send()(SCI_ADDTEXT, pasted.size(), pasted.data());
    Send()(SCI_ENDUNDOACTION);
    Send()(SCI_SCROLLCARET);
  }
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  if (TakeSearchKey(this, event)) return;
  if (IsPasteKey(event)) {
    PasteFromClipboard();
    return;
  }
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier &&
      DeleteStrayLeadByte()) {
    return;
  }
  ScintillaEditBase::keyPressEvent(event);
}

void TMemo::mousePressEvent(QMouseEvent* event) {
  // The middle button pastes the selection of X11 at the place clicked.
  QClipboard* clipboard = QApplication::clipboard();
  const QMimeData* selection =
      clipboard->supportsSelection() ? clipboard->mimeData(QClipboard::Selection) : nullptr;
  if (event->button() == Qt::MiddleButton && selection && selection->hasFormat(kBytesFormat)) {
    const QPoint at = event->position().toPoint();
    send(SCI_SETEMPTYSELECTION, static_cast<uptr_t>(send(SCI_POSITIONFROMPOINT, at.x(), at.y())));
    Paste(QClipboard::Selection);
    return;
  }
  ScintillaEditBase::mousePressEvent(event);
}

void TMemo::contextMenuEvent(QContextMenuEvent* event) {
  const bool selected = !send(SCI_GETSELECTIONEMPTY);
  const bool writable = !send(SCI_GETREADONLY);
  struct Command {
    const char* text;
    bool enabled;
    std::function<void()> run;
  };
  const Command commands[] = {
      {"&Undo", send(SCI_CANUNDO) != 0, [this] { send(SCI_UNDO); }},
      {"&Redo", send(SCI_CANREDO) != 0, [this] { send(SCI_REDO); }},
      {nullptr, false, nullptr},
      {"Cu&t", selected && writable, [this] { CutToClipboard(); }},
      {"&Copy", selected, [this] { CopyToClipboard(); }},
      {"&Paste", writable, [this] { PasteFromClipboard(); }},
      {"&Delete", selected && writable, [this] { send(SCI_CLEAR); }},
      {nullptr, false, nullptr},
      {"Select &All", true, [this] { send(SCI_SELECTALL); }},
  };
  QMenu menu(this);
  for (const Command& command : commands) {
    if (command.text == nullptr) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(tr(command.text), this, command.run);
    action->setEnabled(command.enabled);
  }
  menu.exec(event->globalPos());
}

void TMemo::dropEvent(QDropEvent* event) {
  // The bytes come with the data, or, dragged from a memo, are that memo's
  // selection (the editor drags its text alone).
  const QMimeData* mime = event->mimeData();
  std::optional<std::string> bytes;
  if (mime->hasFormat(kBytesFormat)) {
    bytes = std::string(View(mime->data(kBytesFormat)));
  } else if (const auto* source = qobject_cast<const TMemo*>(event->source())) {
    bytes = source->SelectedBytes();
  }
  // A rectangle is dropped as the editor drops it, row by row from its text.
  if (!bytes || mime->hasFormat(kRectangleFormat)) {
    ScintillaEditBase::dropEvent(event);
    return;
  }
  // The editor drops text of the bytes' length once its line breaks are
  // CR LF, and gets the bytes back in its place as it inserts it.
  std::string stand(*bytes);
  for (char& b : stand) {
    if (b == '\0' || static_cast<unsigned char>(b) >= 0x80) b = '?';
  }
  QMimeData standIn;
  standIn.setText(QString::fromLatin1(stand.data(), static_cast<qsizetype>(stand.size())));
  QDropEvent drop(event->position(), event->possibleActions(), &standIn, event->buttons(),
                  event->modifiers(), event->type());
  drop.setDropAction(event->dropAction());
  ExpectPaste(std::move(*bytes));
  ScintillaEditBase::dropEvent(&drop);
  ForgetPaste();
  event->setDropAction(drop.dropAction());
  event->setAccepted(drop.isAccepted());
}

void TMemo::CallSoon(std::function<void()> step) { QTimer::singleShot(0, this, std::move(step)); }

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
  return ScintillaEditBase::event(event);
}

}  // namespace cubegen
