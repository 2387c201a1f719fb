#include "widgets/qt/tmemo.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <string>

#include "widgets/qt/qt_text.h"
#include "widgets/qt/tfinddialog.h"

namespace cubegen {

namespace {

// The editor's messages, through QScintilla's call for them.
std::intptr_t SendToEditor(std::intptr_t editor, unsigned int message, std::uintptr_t wParam,
                           std::intptr_t lParam) {
  return reinterpret_cast<QsciScintillaBase*>(editor)->SendScintilla(
      message, static_cast<unsigned long>(wParam), static_cast<long>(lParam));
}

EditorMessages MessagesOf(QsciScintillaBase* editor) {
  return {&SendToEditor, reinterpret_cast<std::intptr_t>(editor)};
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QsciScintilla(parent), ScintillaMemo(MessagesOf(this)) {
  // The memo replaced the document the editor made; it never uses
  // QsciScintilla's handle on that one (document(), setDocument()).
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  setFont(fixed);
  setMarginsFont(fixed);
  // Any change the memo does not make itself (typing, pasting) must reach
  // Lines before the next handler. The memo's own changes send no signal.
  connect(this, &QsciScintilla::textChanged, this, [this] { NoteEdited(); });
  connect(this, &QsciScintilla::linesChanged, this, [this] { FitMargin(); });
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int, int modification, const char*, int length) {
            EditorModified(modification, length);
          });
}

TMemo::TMemo(QWidget* form, const MemoDescription& memo) : TMemo(form) {
  setObjectName(ToQString(memo.name));
  setGeometry(memo.bounds.x, memo.bounds.y, memo.bounds.width, memo.bounds.height);
  setAccessibleName(ToQString(memo.accessibleName));
  const Qt::ScrollBarPolicy bars = memo.scrollBars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  setVerticalScrollBarPolicy(bars);
  setHorizontalScrollBarPolicy(bars);
  setWrapMode(WrapNone);
  ApplyDescription(memo);
}

void TMemo::SetDescription(std::string_view text) {
  const QString described = ToQString(text);
  setToolTip(described);
  setAccessibleDescription(described);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  if (TakeSearchKey(this, event)) return;
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier &&
      DeleteStrayLeadByte()) {
    return;
  }
  QsciScintilla::keyPressEvent(event);
}

QMimeData* TMemo::toMimeData(const QByteArray& text, bool rectangular) const {
  // The plain text stays as the editor makes it, for other programs.
  QMimeData* mime = QsciScintilla::toMimeData(text, rectangular);
  if (const std::optional<std::string> bytes =
          CopiedBytes(std::string_view(text.constData(), static_cast<std::size_t>(text.size())))) {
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
  // bytes back at that moment. An expected paste lasts until the event
  // loop next runs.
  if (!rectangular) {
    ExpectPaste(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QTimer::singleShot(0, this, [this] { ForgetPaste(); });
  }
  // The editor takes what it is handed up to the first NUL.
  bytes.replace('\0', ' ');
  return bytes;
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasFormat(kBytesFormat) || QsciScintilla::canInsertFromMimeData(source);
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
  return QsciScintilla::event(event);
}

}  // namespace cubegen
