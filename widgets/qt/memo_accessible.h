#pragma once
// What screen readers are told of a memo: editable text by the memo's name,
// with its text, caret and selection. The editor has no accessibility of its
// own; this gives it Qt's, which reaches AT-SPI on Linux.

namespace cubegen {

class TMemo;

/// Makes Qt present every TMemo as editable text; call before the first
/// memo is shown (more calls do nothing).
void InstallMemoAccessible();

/// Tells screen readers that the caret or selection of `memo` may have
/// moved; costs nothing while none listens.
void NoteCaretForScreenReaders(TMemo* memo);

}  // namespace cubegen
