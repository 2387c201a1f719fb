#pragma once
// The window's answer to the system asking it to end (a desktop's SIGTERM at
// logout, Ctrl+C in the terminal that started it, the terminal closing): the
// event loop ends with status 0, so everything the program cleans up on its
// way out is cleaned up, as after closing the window.

class QCoreApplication;

namespace cubegen {

/// From now on SIGTERM, SIGINT and SIGHUP make `app`'s event loops return,
/// modal ones included, and its exec() return 0. A signal that the program
/// was started with ignored (as `nohup` does with SIGHUP) stays ignored. Call
/// right after the application object is made.
void QuitOnSignals(QCoreApplication& app);

}  // namespace cubegen
