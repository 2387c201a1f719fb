#pragma once
// The program's identity on the desktop: its icon, as the window, its
// dialogs and its boxes show it, and the desktop entry it belongs to. On
// Windows the program file's own resources carry both.

#if !defined(_WIN32)
#include <QIcon>
#endif

namespace cubegen {

#if defined(_WIN32)
inline void SetProgramIdentity() {}
#else
/// The icon built into the program, at every size it was drawn at; a null
/// icon if the program was built without it.
QIcon ProgramIcon();

/// Ties the application's windows to the program's desktop entry (for the
/// icon and name a desktop shows) and gives every one of them the icon, also
/// where no desktop entry is read (a plain window manager, the program run
/// from its build folder). Call once the application object has started Qt.
void SetProgramIdentity();
#endif

}  // namespace cubegen
