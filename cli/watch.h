#pragma once
// cubegen-cli --watch: the script written again whenever a template
// changes. What counts as a change, when the run after one is due, and the
// line each run reports; the folder watch itself is the system's
// (platform/folder_watch.h).

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/folder_watch.h"

namespace cubegen {

using WatchClock = std::chrono::steady_clock;

/// True when `name`, an entry of the template folder, is one of 1.s to 4.s.
/// Letter case is ignored, as Windows ignores it; on POSIX a change to
/// "4.S" then costs a needless run, never a missed one.
bool IsTemplateName(std::string_view name);

/// When the run after a change is due. An editor's save is several changes
/// within a few milliseconds, and saving several templates at once more:
/// the run waits until the templates have been quiet for kQuiet, so that
/// one burst gives one run; a burst that goes on for kLongestWait gets its
/// run then, and the rest of it another.
class RunTimer {
 public:
  static constexpr std::chrono::milliseconds kQuiet{50};
  static constexpr std::chrono::milliseconds kLongestWait{1000};

  /// A template changed at `now`.
  void Changed(WatchClock::time_point now);
  /// How long to wait for further changes before the run is due; none when
  /// no run is pending (wait for as long as it takes).
  std::optional<std::chrono::milliseconds> TimeLeft(WatchClock::time_point now) const;
  /// True when a run is pending and due at `now`.
  bool Due(WatchClock::time_point now) const;
  /// The pending run has started: changes from now on are a new burst.
  void Started();

 private:
  std::optional<WatchClock::time_point> first_;  // of the pending burst
  WatchClock::time_point last_;
};

/// What a run wrote, and the check's counts for the same templates.
struct RunFigures {
  std::uint64_t lines = 0;
  std::uint64_t bytes = 0;
  int requiredNames = 0;
  int missingNames = 0;
};

/// The line a run reports on standard error, "\n" at its end: `time`, the
/// file and what it got, or that it was left unchanged and why (`failure`'s
/// text).
std::string RunLine(std::string_view time, std::string_view file, const RunFigures& figures);
std::string FailedRunLine(std::string_view time, std::string_view file,
                          const std::exception& failure);

/// What the watch works with: the program passes the real ones, tests their
/// own, so that time and runs are theirs to set.
struct WatchHooks {
  std::function<WatchClock::time_point()> now;
  /// The wall time a report line starts with ("14:03:27").
  std::function<std::string()> wallTime;
  /// Writes the script; raises what the generation or the save raises,
  /// and then leaves the file as it was.
  std::function<RunFigures()> run;
  /// Takes one line for standard error.
  std::function<void(const std::string& line)> tell;
};

/// Runs once, then once for each burst of changes to the templates that
/// `watch` reports, telling each run's line; a run that fails is told and
/// the watch goes on. Returns 2 once the folder is gone, after saying so.
/// Raises what `watch` raises.
int FollowTemplates(FolderWatch& watch, std::string_view folder, std::string_view file,
                    const WatchHooks& hooks);

/// The program's --watch: the hooks of the system (its clock, standard
/// error, the script written to `file` through the save) around
/// FollowTemplates. Raises Exception when `folder` cannot be watched.
int WatchTemplates(const std::string& folder, const std::string& file);

}  // namespace cubegen
