// cubegen-cli: the generation run without a window.

#include <signal.h>
#include <unistd.h>

#include <exception>
#include <string>
#include <vector>

#include "cli/options.h"
#include "generator/name_check.h"
#include "generator/run.h"
#include "platform/errors.h"
#include "platform/program_file.h"
#include "platform/safe_file.h"
#include "platform/tstrings.h"

namespace cubegen {
namespace {

// The whole script is built in memory before a byte is written, so a failed
// run writes nothing to standard output and leaves FILE as it was.
std::string TemplateDir(const Options& options) {
  return options.templates ? *options.templates : ProgramDirectory();
}

void Generate(const Options& options) {
  TStrings script;
  TStrings staging;
  GenerateScript(script, staging, TemplateDir(options));
  if (options.output) {
    script.SaveToFile(*options.output);
  } else {
    WriteAll(STDOUT_FILENO, script.Text());
  }
}

// Returns the exit status: 0 when every name is mentioned, 1 otherwise.
int Check(const Options& options) {
  const CheckResult result = CheckTemplates(TemplateDir(options));
  WriteAll(STDOUT_FILENO, FormatCheckReport(result));
  return result.MissingCount() == 0 ? 0 : 1;
}

int Run(const std::vector<std::string>& args) {
  try {
    const Options options = ParseOptions(args);
    switch (options.mode) {
      case Mode::kGenerate:
        Generate(options);
        break;
      case Mode::kCheck:
        return Check(options);
      case Mode::kHelp:
        WriteAll(STDOUT_FILENO, HelpText());
        break;
      case Mode::kVersion:
        WriteAll(STDOUT_FILENO, VersionText());
        break;
    }
    return 0;
  } catch (const std::exception& e) {
    const std::string line = "cubegen-cli: " + DisplayMessage(MessageOf(e)) + "\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    return 2;
  }
}

}  // namespace
}  // namespace cubegen

int main(int argc, char** argv) {
  // A reader that stops early (a pipe into head) is a failed write like any
  // other: the command says so and exits 2 instead of dying by the signal.
  ::signal(SIGPIPE, SIG_IGN);
  return cubegen::Run(std::vector<std::string>(argv + 1, argv + argc));
}
