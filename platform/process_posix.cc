#include <signal.h>
#include <unistd.h>

#include "platform/process.h"

namespace cubegen {

void ReportWriteLimitsAsErrors() {
  // Ignored, SIGPIPE makes the write fail with EPIPE and SIGXFSZ with EFBIG.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

void EndForClosedPipe() {
  // SIGPIPE was ignored so that the write would fail instead; now the
  // program ends by it, the way a parent and its shell expect.
  ::signal(SIGPIPE, SIG_DFL);
  sigset_t held;
  ::sigemptyset(&held);
  ::sigaddset(&held, SIGPIPE);
  ::sigprocmask(SIG_UNBLOCK, &held, nullptr);
  ::raise(SIGPIPE);
  ::_exit(kClosedPipeStatus);  // not reached: the signal ends the program
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace cubegen
