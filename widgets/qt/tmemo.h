#pragma once
// TMemo on Qt: a QsciScintilla whose memo logic (Lines, bytes in and out,
// the margin, the clipboard's bytes) is ScintillaMemo's. This half creates
// the editor, gives it the system's fixed font and routes its events: the
// keys the memo handles itself, the clipboard and drops through Qt's MIME
// data, and the editor's change notices.

#include <Qsci/qsciscintilla.h>

#include "widgets/form_description.h"
#include "widgets/scintilla_memo.h"

namespace cubegen {

class TMemo : public QsciScintilla, public ScintillaMemo {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

  /// A memo on `form` as `memo` describes it.
  TMemo(QWidget* form, const MemoDescription& memo);

  /// What the memo's tooltip and screen readers say of it beyond its name.
  void SetDescription(std::string_view text);

 protected:
  void CallSoon(std::function<void()> step) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // What the editor copies, cuts or drags: its plain text plus the bytes.
  QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
  // What the editor pastes or takes from a drop: the bytes when offered.
  QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
};

}  // namespace cubegen
