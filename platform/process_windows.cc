// windows.h first: the other system headers lean on its types.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/process.h"
#include "platform/wide_windows.h"

namespace cubegen {

void ReportWriteLimitsAsErrors() {
  // A closed pipe or a full disk already fails the write on Windows; what is
  // left is the C runtime's text mode, which would put a CR before every LF
  // that reaches standard output through it, and the system's boxes asking
  // the user about a missing drive, which would hold a program meant to fail.
  (void)::_setmode(::_fileno(stdout), _O_BINARY);
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

void EndForClosedPipe() { ::ExitProcess(kClosedPipeStatus); }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // The narrow argv holds the arguments in the ANSI code page, which loses
  // every character outside it; the wide command line holds them all.
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Narrow(wide[i]));
  ::LocalFree(wide);
  return args;
}

}  // namespace cubegen
