#pragma once
// The program's icon, as the window, its dialogs and its boxes show it.

#include <QIcon>

namespace cubegen {

/// The icon built into the program, at every size it was drawn at; a null
/// icon if the program was built without it.
QIcon ProgramIcon();

}  // namespace cubegen
