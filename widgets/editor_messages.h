#pragma once
// EditorMessages: how the memo logic speaks to its editor (Scintilla),
// whichever window system hosts it: the editor's direct function and the
// handle it takes first. Each toolkit's memo asks its editor for the two.

#include <cstdint>

namespace cubegen {

/// A way to send the editor a message.
struct EditorMessages {
  using Function = std::intptr_t (*)(std::intptr_t editor, unsigned int message,
                                     std::uintptr_t wParam, std::intptr_t lParam);
  Function function = nullptr;
  std::intptr_t editor = 0;

  std::intptr_t operator()(unsigned int message, std::uintptr_t wParam = 0,
                           std::intptr_t lParam = 0) const {
    return function(editor, message, wParam, lParam);
  }
  /// A message whose lParam is a pointer.
  template <typename T>
  std::intptr_t operator()(unsigned int message, std::uintptr_t wParam, const T* lParam) const {
    return function(editor, message, wParam, reinterpret_cast<std::intptr_t>(lParam));
  }
};

}  // namespace cubegen
