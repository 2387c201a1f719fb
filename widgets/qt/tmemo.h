#pragma once
// TMemo on Qt: Scintilla's own Qt widget, whose memo logic (Lines, bytes in
// and out, the margin, the clipboard's bytes) is ScintillaMemo's. This half
// creates the editor with the system's fixed font and routes its events: the
// keys the memo handles itself, the clipboard and drops through Qt's MIME
// data, and the editor's change notices. Screen readers see it as editable
// text (memo_accessible.h).

#include <ScintillaEditBase.h>

#include <QClipboard>

#include "widgets/form_description.h"
#include "widgets/qt/memo_clipboard.h"
#include "widgets/scintilla_memo.h"

namespace cubegen {

class TMemo : public ScintillaEditBase, public ScintillaMemo {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

  /// A memo on `form` as `memo` describes it.
  TMemo(QWidget* form, const MemoDescription& memo);

  /// What the memo's tooltip and screen readers say of it beyond its name.
  void SetDescription(std::string_view text);

  /// The clipboard with the bytes: copies or cuts the selection (its text
  /// for other programs, its bytes under kBytesFormat), or pastes, the
  /// bytes when the clipboard holds them and its text otherwise.
  void CopyToClipboard() { send(SCI_COPY); }
  void CutToClipboard() { send(SCI_CUT); }
  void PasteFromClipboard() { Paste(QClipboard::Clipboard); }

 protected:
  void CallSoon(std::function<void()> step) override;
  void KeepAlive() override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Pastes what `mode` (the clipboard or, on X11, the selection) holds.
  void Paste(QClipboard::Mode mode);
  // What the editor is about to put on the clipboard gets the bytes beside.
  void AddBytes(QMimeData* mime) const;

  PasteOnItsWay pasteOnItsWay_;  // the bytes of a drop
};

}  // namespace cubegen
