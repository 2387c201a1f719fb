#include "cli/watch.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <map>
#include <memory>
#include <string>

#include "core/byte_writer.h"
#include "core/errors.h"
#include "core/input_file.h"
#include "generator/command_run.h"
#include "generator/name_check.h"
#include "generator/prepared_templates.h"
#include "generator/script.h"
#include "generator/template_file.h"
#include "platform/console.h"
#include "platform/open_input_file.h"
#include "platform/safe_file.h"

namespace cubegen {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// Counts the lines of the script that pass through: each ends in CR LF and
// holds no LF of its own.
class LineCounter : public ByteWriter {
 public:
  explicit LineCounter(ByteWriter& out) : out_(out) {}
  void Write(std::string_view bytes) override {
    lines_ += static_cast<std::uint64_t>(std::ranges::count(bytes, '\n'));
    out_.Write(bytes);
  }
  std::uint64_t lines() const { return lines_; }

 private:
  ByteWriter& out_;
  std::uint64_t lines_ = 0;
};

// Serves each template's bytes as they were first read in this run, so
// that the script and the check see the same bytes even when an editor
// saves in between.
class Snapshot {
 public:
  TemplateLoader Loader() {
    return [this](TStrings& list, const std::string& path) {
      StringInputFile file(Bytes(path));
      list.LoadFrom(file);
    };
  }
  TemplateOpener Opener() {
    return
        [this](const std::string& path) { return std::make_unique<StringInputFile>(Bytes(path)); };
  }

 private:
  const std::string& Bytes(const std::string& path) {
    auto [held, first] = read_.try_emplace(path);
    if (first) {
      try {
        const std::unique_ptr<InputFile> file = OpenInputFile(path);
        char piece[1 << 16];
        while (const std::size_t got = file->Read(piece, sizeof piece)) {
          held->second.append(piece, got);
        }
      } catch (...) {
        read_.erase(held);
        throw;
      }
    }
    return held->second;
  }

  std::map<std::string, std::string> read_;
};

// Writes the script for the templates in `folder` to `file` through the
// save, then checks the same templates.
RunFigures WriteAndCheck(const std::string& folder, const std::string& file) {
  Snapshot snapshot;
  PreparedTemplates templates(folder, snapshot.Loader());
  RunFigures figures;
  figures.bytes = ScriptSize(templates);
  // Never over a template, which would feed the script back into the next run.
  SaveRules rules;
  rules.templates = TemplatesNotToWriteOver(TemplatePaths(folder));
  WriteFileAtomically(
      file, figures.bytes,
      [&](ByteWriter& out) {
        LineCounter counted(out);
        StreamScript(templates, counted);
        figures.lines = counted.lines();
      },
      rules);
  const CheckResult check = CheckTemplates(folder, snapshot.Opener());
  figures.requiredNames = check.RequiredCount();
  figures.missingNames = check.MissingCount();
  return figures;
}

std::string WallTime() {
  const std::time_t now = std::time(nullptr);
  char text[16] = "";
  if (const std::tm* local = std::localtime(&now))
    std::strftime(text, sizeof text, "%H:%M:%S", local);
  return text;
}

}  // namespace

bool IsTemplateName(std::string_view name) {
  return std::ranges::any_of(kPlainTemplateNames,
                             [&](std::string_view t) { return SameLetters(name, t); }) ||
         SameLetters(name, kCubeTemplateName);
}

void RunTimer::Changed(WatchClock::time_point now) {
  if (!first_) first_ = now;
  last_ = now;
}

std::optional<std::chrono::milliseconds> RunTimer::TimeLeft(WatchClock::time_point now) const {
  if (!first_) return std::nullopt;
  const WatchClock::time_point due = std::min(last_ + kQuiet, *first_ + kLongestWait);
  if (due <= now) return std::chrono::milliseconds(0);
  // Rounded up: a wait that ends a little early would only wait again.
  return std::chrono::ceil<std::chrono::milliseconds>(due - now);
}

bool RunTimer::Due(WatchClock::time_point now) const {
  return first_ && TimeLeft(now) == std::chrono::milliseconds(0);
}

void RunTimer::Started() { first_.reset(); }

std::string RunLine(std::string_view time, std::string_view file, const RunFigures& figures) {
  const std::string check =
      figures.missingNames == 0
          ? "all " + std::to_string(figures.requiredNames) + " names mentioned"
          : std::to_string(figures.missingNames) + " of " + std::to_string(figures.requiredNames) +
                " names missing";
  return std::string(time) + " " + std::string(file) + ": " + std::to_string(figures.lines) +
         " lines, " + std::to_string(figures.bytes) + " bytes; check: " + check + "\n";
}

std::string FailedRunLine(std::string_view time, std::string_view file,
                          const std::exception& failure) {
  return std::string(time) + " " + std::string(file) + " unchanged: " + DisplayLine(failure) + "\n";
}

int FollowTemplates(FolderWatch& watch, std::string_view folder, std::string_view file,
                    const WatchHooks& hooks) {
  const auto runAndTell = [&] {
    try {
      const RunFigures figures = hooks.run();
      hooks.tell(RunLine(hooks.wallTime(), file, figures));
    } catch (const EPipeClosed&) {
      throw;  // the reader of standard error has gone: nobody to tell
    } catch (const std::exception& e) {
      hooks.tell(FailedRunLine(hooks.wallTime(), file, e));
    }
  };
  runAndTell();
  RunTimer timer;
  for (;;) {
    const FolderChanges changes = watch.Wait(timer.TimeLeft(hooks.now()));
    const WatchClock::time_point now = hooks.now();
    if (changes.lost || std::ranges::any_of(changes.names, IsTemplateName)) timer.Changed(now);
    if (changes.gone) {
      hooks.tell("cubegen-cli: The template folder " + std::string(folder) +
                 " is gone; stopped watching.\n");
      return 2;
    }
    if (timer.Due(now)) {
      timer.Started();
      runAndTell();
    }
  }
}

int WatchTemplates(const std::string& folder, const std::string& file) {
  // Watched before the first run, so that a change made during it is seen.
  const std::unique_ptr<FolderWatch> watch = WatchFolder(folder);
  const WatchHooks hooks{
      .now = WatchClock::now,
      .wallTime = WallTime,
      .run = [&] { return WriteAndCheck(folder, file); },
      .tell = [](const std::string& line) { WriteText(TextStream::kError, line); },
  };
  WriteText(TextStream::kError, "Watching " + folder + " (Ctrl+C ends).\n");
  return FollowTemplates(*watch, folder, file, hooks);
}

}  // namespace cubegen
