#pragma once
// TMemo: a multi-line text box whose Lines (a TStrings) are what handlers
// read and append to. The widget and Lines meet only at a handler's edges:
// before it, Lines take what the user typed; after it, the widget shows
// Lines in one update, so a large script costs one repaint. The text holds
// any bytes: the codec keeps what is not valid UTF-8 as escapes.

#include <QPlainTextEdit>
#include <string>
#include <string_view>

#include "platform/tstrings.h"

namespace cubegen {

class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

  /// The memo's line list, as handlers see it.
  TStrings Lines;

  /// The whole text as bytes, exactly as the widget holds it: each line
  /// break as CR LF, a missing final break still missing. Never fails.
  std::string Text() const;

  /// Replaces the whole text with `bytes`, in one update. Never fails.
  void SetText(std::string_view bytes);

  /// Lines take the widget's text by the reading rule, when the user has
  /// changed it since Lines were last taken or shown. Raises
  /// EOutOfCapacity when the text is too large for a line list.
  void PullLines();

  /// The widget shows Lines, when they differ from what it shows.
  void PushLines();

 private:
  std::string shown_;     // Lines' text when the widget and Lines last agreed
  bool edited_ = false;   // the widget changed since then
  bool setting_ = false;  // the memo itself is setting the widget's text
};

}  // namespace cubegen
