#include <QCoreApplication>

#include "widgets/qt/quit_on_signals.h"

namespace cubegen {

// A window program on Windows gets no such signals: the end of the session
// reaches it as window messages, which the toolkit already turns into an
// orderly end of the event loop.
void QuitOnSignals(QCoreApplication&) {}

}  // namespace cubegen
