#pragma once
// TMemo on Win32: Scintilla's own window, whose memo logic (Lines, bytes in
// and out, the margin, the clipboard's bytes) is ScintillaMemo's. This half
// creates the editor with a fixed font, routes the editor's notices (which
// come to its form) and takes the keys the memo handles itself: Tab moves
// the focus on, Delete takes a stray lead byte alone, and the clipboard
// keys, like the context menu's Cut, Copy and Paste, carry the bytes.
//
// Nothing can be dropped into the memo: the editor would take a drop only
// as UTF-16 text, and every byte that is not UTF-8 would be lost on the way.

#include <windows.h>

#include <functional>
#include <vector>

#include "widgets/form_description.h"
#include "widgets/scintilla_memo.h"
#include "widgets/win32/tform.h"

namespace cubegen {

namespace internal {
// The editor's window, made before the memo logic that talks to it.
struct EditorWindow {
  HWND editor;
};
}  // namespace internal

class TMemo : public TObject, private internal::EditorWindow, public ScintillaMemo {
 public:
  /// A memo on `form` as `memo` describes it; the form owns it.
  TMemo(TForm* form, const MemoDescription& memo);

  HWND Handle() const { return editor; }

  /// What the memo's tooltip and screen readers say of it beyond its name.
  void SetDescription(std::string_view text);

  /// The clipboard with the bytes: copies or cuts the selection (its text
  /// for other programs, its bytes under kBytesFormat), or pastes, the
  /// bytes when the clipboard holds them and its text otherwise.
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();

  // The editor's notices, which come to the form (WM_COMMAND, WM_NOTIFY).
  void EditorCommand(WORD code);
  void EditorNotice(LPARAM notification);

 protected:
  void CallSoon(std::function<void()> step) override;
  void KeepAlive() override;
  void SetScrollWidth(std::intptr_t width) override;

 private:
  static LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR memo);
  // A key the memo handles itself; true when it did.
  bool TakeKey(WPARAM key);
  // Puts `bytes` in place of the selection as one step to undo, the caret
  // after them (a paste of the clipboard's bytes).
  void ReplaceSelection(std::string_view bytes);
  void PutBytesOnClipboard(const std::string& bytes) const;

  TForm* form_;
  HWND tip_ = nullptr;  // the tooltip, made with the first description
  // The character the key just taken would type is not typed.
  bool dropChar_ = false;
  std::vector<std::function<void()>> soon_;  // what CallSoon was given
};

}  // namespace cubegen
