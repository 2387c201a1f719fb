#include "platform/qt/tmemo.h"

#include <QTextDocument>

#include "platform/qt/qt_text.h"

namespace cubegen {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  // The platform's memo: Tab moves the focus instead of typing a TAB.
  setTabChangesFocus(true);
  // Any change the memo does not make itself (typing, pasting, a text set
  // by the form description) must reach Lines before the next handler.
  connect(document(), &QTextDocument::contentsChanged, this, [this] {
    if (!setting_) edited_ = true;
  });
}

std::string TMemo::Text() const {
  // The raw text: toPlainText() would turn U+00A0 into a space and
  // U+2028 into a paragraph break. Paragraphs are separated by U+2029.
  return ToBytes(document()->toRawText());
}

void TMemo::SetText(std::string_view bytes) {
  setting_ = true;
  setPlainText(ToQString(bytes));
  setting_ = false;
  edited_ = true;
}

void TMemo::PullLines() {
  if (!edited_) return;
  Lines.SetText(Text());
  shown_ = Lines.Text();
  edited_ = false;
}

void TMemo::PushLines() {
  if (Lines.Text() == shown_) return;
  setting_ = true;
  setPlainText(ToQString(Lines.Text()));
  setting_ = false;
  shown_ = Lines.Text();
  edited_ = false;
}

}  // namespace cubegen
