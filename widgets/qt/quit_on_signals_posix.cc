#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>

#include "widgets/qt/quit_on_signals.h"

namespace cubegen {

namespace {

// A signal handler may do almost nothing safely, so it only writes one byte
// into this pair; the event loop reads it on its own time and quits there.
// The pair lives as long as the process: a signal that comes after the
// application object is gone still finds somewhere to write.
int wakeUp[2] = {-1, -1};

void WriteByte(int) {
  const int saved = errno;
  const char byte = 1;
  // A full pair already holds a byte that will end the loop.
  [[maybe_unused]] const ssize_t written = ::write(wakeUp[0], &byte, 1);
  errno = saved;
}

}  // namespace

void QuitOnSignals(QCoreApplication& app) {
  if (wakeUp[0] < 0 &&
      ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, wakeUp) != 0) {
    wakeUp[0] = wakeUp[1] = -1;
    return;  // The signals keep their default: the program ends as before.
  }
  auto* notifier = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
    char bytes[64];
    while (::read(wakeUp[1], bytes, sizeof bytes) > 0) {
    }
    // exit() rather than quit(): it ends a modal dialog's loop as well as
    // the main one, and no window can refuse it.
    QCoreApplication::exit(0);
  });

  struct sigaction action = {};
  action.sa_handler = WriteByte;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction before = {};
    if (::sigaction(number, nullptr, &before) != 0) continue;
    // Ignored from the start (nohup) stays ignored; ours from an earlier call stays ours.
    if (before.sa_handler == SIG_IGN || before.sa_handler == WriteByte) continue;
    ::sigaction(number, &action, nullptr);
  }
}

}  // namespace cubegen
