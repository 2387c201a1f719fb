#pragma once
// TMemo: a multi-line text box whose Lines (a TStrings) are what handlers
// read and append to. The widget and Lines meet only at a handler's edges:
// before it, Lines take what the user typed; after it, the widget shows
// Lines in one update, so a large script costs one repaint.
//
// The widget is a code editor in UTF-8 mode that holds bytes as bytes:
// valid UTF-8 shows as text, any other byte as a blob labelled with its
// value, and the bytes come back exactly as given. Text goes in and out only
// by length-counted byte calls: the editor's string calls stop at a NUL or
// replace invalid bytes.
//
// The clipboard and drag and drop carry the exact bytes too: beside the
// plain text that other programs read, the memo offers its bytes under a
// private format, and prefers that format when it pastes or takes a drop.

#include <Qsci/qsciscintilla.h>

#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/tstrings.h"

namespace cubegen {

class TMemo : public QsciScintilla {
  Q_OBJECT
  /// The memo's first lines, as the form description gives them.
  Q_PROPERTY(QStringList lines READ LinesProperty WRITE SetLinesProperty)
  /// Whether a margin at the left numbers the lines; it widens with the count.
  Q_PROPERTY(bool lineNumbers READ LineNumbers WRITE SetLineNumbers)

 public:
  explicit TMemo(QWidget* parent = nullptr);

  /// The memo's line list, as handlers see it.
  TStrings Lines;

  /// The whole text as bytes, exactly as the widget holds it. Never fails.
  std::string Text() const;

  /// The widget's bytes without a copy; valid until the text next changes.
  std::string_view Bytes() const;

  /// Replaces the whole text with `bytes`, in one update, leaving nothing to
  /// undo. Lines take it before the next handler. Never fails.
  void SetText(std::string_view bytes);

  /// Lines take the widget's text by the reading rule, when the user has
  /// changed it since Lines were last taken or shown. Raises
  /// EOutOfCapacity when the text is too large for a line list.
  void PullLines();

  /// The widget shows Lines, when a handler changed them.
  void PushLines();

  QStringList LinesProperty() const;
  /// Shows `lines`, each followed by CR LF.
  void SetLinesProperty(const QStringList& lines);

  bool LineNumbers() const { return lineNumbers_; }
  void SetLineNumbers(bool on);

  /// The clipboard and drag format that holds a memo's bytes as they are.
  static constexpr char kBytesFormat[] = "application/x-cubegen-bytes";

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // What the editor copies, cuts or drags: its plain text plus the bytes.
  QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
  // What the editor pastes or takes from a drop: the bytes when offered.
  QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
  bool canInsertFromMimeData(const QMimeData* source) const override;

 private:
  // Puts `bytes` in the widget with nothing on the undo stack.
  void Show(std::string_view bytes);
  // Fits the line-number margin to the widest number.
  void FitMargin();
  // Whether the byte at `at` starts a UTF-8 sequence that its next bytes
  // do not complete.
  bool StrayLeadByteAt(long at) const;
  // The bytes the editor is copying, given the text it hands over (that
  // text has lost its NULs). Empty when the text matches no byte range.
  std::optional<std::string> CopiedBytes(const QByteArray& text) const;
  // The bytes of the selection, in the order and with the breaks the
  // editor copies them.
  std::string SelectedBytes() const;
  // Puts the bytes of a paste or drop in place of the text the editor is
  // about to insert, which has its line breaks changed.
  void KeepPastedBytes(int modification, int length);

  std::uint64_t shownChanges_;  // Lines.Changes() when the widget and Lines last agreed
  bool edited_ = false;         // the widget changed since then
  bool lineNumbers_ = false;
  int marginDigits_ = 0;  // digits the margin was last fitted to
  // Bytes taken from the clipboard or a drop, with the length the editor
  // will insert in their place; kept only until the event loop next runs.
  mutable std::optional<std::string> pastedBytes_;
  mutable long pastedLength_ = 0;
};

}  // namespace cubegen
