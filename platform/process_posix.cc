#include <signal.h>

#include "platform/process.h"

namespace cubegen {

void ReportWriteLimitsAsErrors() {
  // Ignored, SIGPIPE makes the write fail with EPIPE and SIGXFSZ with EFBIG.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace cubegen
