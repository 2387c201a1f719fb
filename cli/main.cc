// cubegen-cli: the generation run without a window.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "cli/init_set.h"
#include "cli/options.h"
#include "cli/watch.h"
#include "core/errors.h"
#include "frontend/template_folder.h"
#include "generator/command_run.h"
#include "generator/line_origin.h"
#include "generator/name_check.h"
#include "platform/console.h"
#include "platform/folders.h"
#include "platform/open_input_file.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/safe_file.h"

namespace cubegen {
namespace {

// Every template is read, and the script's size checked, before the first
// byte is written: a failed load writes nothing to standard output and
// leaves FILE as it was. The script itself is never held whole.
void Generate(const Options& options) {
  PreparedTemplates templates(options.templates.folder, LoaderFor(OpenInputFile));
  const std::uint64_t size = ScriptSize(templates);
  if (options.output) {
    SaveRules rules;
    rules.templates = TemplatesNotToWriteOver(TemplatePaths(options.templates.folder));
    WriteFileAtomically(
        *options.output, size, [&](ByteWriter& out) { StreamScript(templates, out); }, rules);
  } else {
    StreamScript(templates, StandardOutput());
  }
}

// A set its author expects to be read is being passed over: said before the
// script, on standard error, so that standard output stays the script.
void TellPassedOver(const Options& options) {
  std::string text;
  for (const TemplateWarning& w : PassedOverWarnings(options.templates)) {
    text += std::string(kCommandFront.name) + ": " + w.Line() + "\n";
  }
  if (!text.empty()) WriteText(TextStream::kError, text);
}

// Where each line asked for comes from, by counting: the templates are read
// once each for their line counts, the script is never made. Every line is
// checked against the script's length before anything is printed.
void Where(const Options& options) {
  const ScriptLayout layout(CountTemplateLines(options.templates.folder, LoaderFor(OpenInputFile)));
  for (const LineRange& range : options.lines) {
    if (range.last > layout.LineCount()) {
      throw Exception("Line " + std::to_string(range.last) + " is past the end of the script, " +
                      "which has " + std::to_string(layout.LineCount()) + " lines");
    }
  }
  std::string text;
  for (const LineRange& range : options.lines) {
    for (std::uint64_t line = range.first; line <= range.last; ++line) {
      text += std::to_string(line) + ": " + DescribeOrigin(layout.OriginOf(line)) + "\n";
      // A range of a million lines goes out in pieces.
      if (text.size() >= StreamSink::kPiece) {
        WriteText(TextStream::kOutput, text);
        text.clear();
      }
    }
  }
  WriteText(TextStream::kOutput, text);
}

// The installed examples, found as the folder rule finds them.
void Init(const Options& options) {
  const std::string examples = ProgramTemplatePlaces().installed;
  InitTemplateSet(examples, options.initFolder);
  WriteText(TextStream::kOutput, InitReport(examples, options.initFolder));
}

// Returns the exit status: 0 when there is nothing to report, 1 otherwise.
int Check(const Options& options) {
  CheckResult result;
  try {
    result = CheckTemplates(options.templates.folder, OpenInputFile);
  } catch (const std::exception&) {
    // A failed read is told as the command tells it; the folders passed
    // over say why that folder was read.
    TellPassedOver(options);
    throw;
  }
  const std::vector<TemplateWarning> passed = PassedOverWarnings(options.templates);
  result.warnings.insert(result.warnings.begin(), passed.begin(), passed.end());
  ReportOptions report{ReasonText(options.templates.why), options.verbose, {}};
  // The rule never reads the current folder; an author checking the set in
  // hand learns how to, without the rule changing.
  if (options.templates.why != FolderReason::kGiven) {
    const std::string here = AbsolutePath(".");
    if (here != options.templates.folder && IsRegularFile(JoinPath(here, "1.s"))) {
      report.notes.push_back("the current folder holds a 1.s too; -t . checks that set");
    }
  }
  WriteText(TextStream::kOutput, FormatCheckReport(result, report));
  return result.Clean() ? 0 : 1;
}

int Run(const std::vector<std::string>& args) {
  try {
    Options options;
    if (const auto end = ReadOptions(args, options)) {
      Tell(*end);
      return end->status;
    }
    switch (options.mode) {
      case Mode::kCheck:
        return Check(options);
      case Mode::kWatch:
        TellPassedOver(options);
        return WatchTemplates(options.templates.folder, *options.output);
      case Mode::kWhere:
        TellPassedOver(options);
        Where(options);
        break;
      case Mode::kInit:
        Init(options);
        break;
      case Mode::kGenerate:
        TellPassedOver(options);
        Generate(options);
        break;
    }
    return 0;
  } catch (const EPipeClosed&) {
    // The reader took what it wanted (a pipe into head): nothing to say.
    EndForClosedPipe();
  } catch (const std::exception& e) {
    // Said as a mistake in the command line is; when standard error is gone
    // too, the status alone tells.
    const EarlyEnd failed{std::string(kCommandFront.name) + ": " + DisplayLine(e) + "\n", true, 2};
    Tell(failed);
    return failed.status;
  }
}

}  // namespace
}  // namespace cubegen

int main(int argc, char** argv) {
  // A file-size limit is a failed write like any other: the command says so
  // and exits 2. A reader that stops early (a pipe into head) ends it
  // quietly, by SIGPIPE as it ends cat (Run, above). Ended by SIGINT,
  // SIGTERM or SIGHUP, a save leaves no temporary file behind.
  cubegen::ReportWriteLimitsAsErrors();
  cubegen::RemoveTemporaryFileOnSignals();
  return cubegen::Run(cubegen::ProgramArguments(argc, argv));
}
