// --watch's policy, driven by a fake watch on a fake clock: which changes
// call for a run, when it runs, what each run reports, and how the watch
// ends.

#include "cli/watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "core/errors.h"
#include "test_util.h"

namespace cubegen {
namespace {

using std::chrono::milliseconds;

// A folder whose changes come at set times on a clock of the test's own:
// a Wait returns the next change when it comes within the timeout (the
// clock then stands at its time), else lets the timeout pass. Once no
// change is left, a Wait without a timeout finds the folder gone.
class FakeWatch : public FolderWatch {
 public:
  struct Change {
    int at;  // ms since the start
    FolderChanges changes;
  };
  explicit FakeWatch(std::vector<Change> script) : script_(script.begin(), script.end()) {}

  FolderChanges Wait(std::optional<milliseconds> timeout) override {
    waits.push_back(timeout);
    if (!script_.empty() && (!timeout || script_.front().at <= clock + timeout->count())) {
      const Change next = script_.front();
      script_.pop_front();
      clock = std::max(clock, next.at);
      return next.changes;
    }
    if (timeout) {
      clock += static_cast<int>(timeout->count());
      return {};
    }
    return FolderChanges{.names = {}, .gone = true};
  }

  int clock = 0;  // ms
  std::vector<std::optional<milliseconds>> waits;

 private:
  std::deque<Change> script_;
};

FolderChanges Names(std::vector<std::string> names) { return {.names = std::move(names)}; }

struct Watched {
  std::vector<int> runs;  // the clock at each run's start
  std::vector<std::string> lines;
  int status = 0;
};

// Follows `script` with runs that take `runTakes` ms each; `fails` says
// which runs (counted from 0) raise.
Watched Follow(std::vector<FakeWatch::Change> script, int runTakes = 0,
               std::vector<int> fails = {}) {
  FakeWatch watch(std::move(script));
  Watched watched;
  const WatchHooks hooks{
      .now = [&] { return WatchClock::time_point(milliseconds(watch.clock)); },
      .wallTime = [&] { return "t" + std::to_string(watch.clock); },
      .run =
          [&] {
            const int run = static_cast<int>(watched.runs.size());
            watched.runs.push_back(watch.clock);
            watch.clock += runTakes;
            if (std::ranges::find(fails, run) != fails.end()) {
              throw EFOpenError("/set/4.s", "No such file or directory");
            }
            return RunFigures{.lines = 5175,
                              .bytes = 162971,
                              .requiredNames = 716,
                              .missingNames = run % 2 == 0 ? 0 : 7};
          },
      .tell = [&](const std::string& line) { watched.lines.push_back(line); },
  };
  watched.status = FollowTemplates(watch, "/set", "out.s", hooks);
  return watched;
}

// Each case: the changes and when they come, and when the runs start. A run
// waits for 50 ms without a change to a template, but no longer than 1 s
// after the first change of its burst.
TEST(WatchTest, RunsOncePerBurstOfTemplateChanges) {
  std::vector<FakeWatch::Change> steady;  // every 40 ms from 100 to 1300
  for (int at = 100; at <= 1300; at += 40) steady.push_back({at, Names({"4.s"})});
  const struct {
    const char* what;
    std::vector<FakeWatch::Change> script;
    std::vector<int> runs;
  } cases[] = {
      {"nothing changes", {}, {0}},
      {"one save", {{100, Names({"2.s"})}}, {0, 150}},
      {"a save by rename, many events", {{100, Names({"4.s", "4.s~", "4.s", "4.s"})}}, {0, 150}},
      {"a burst", {{100, Names({"1.s"})}, {130, Names({"3.s"})}, {170, Names({"4.s"})}}, {0, 220}},
      {"two bursts", {{100, Names({"1.s"})}, {151, Names({"1.s"})}}, {0, 150, 201}},
      {"other names", {{100, Names({"5.s", "1.s~", ".4.s.swp", "4.s.tmp", "x1.s", "out.s"})}}, {0}},
      {"other names then a template", {{100, Names({"x"})}, {130, Names({"3.s"})}}, {0, 180}},
      {"letter case", {{100, Names({"4.S"})}}, {0, 150}},
      {"changes lost", {{100, FolderChanges{.names = {}, .lost = true}}}, {0, 150}},
      {"a burst that goes on", steady, {0, 1100, 1350}},
  };
  for (const auto& c : cases) {
    const Watched watched = Follow(c.script);
    EXPECT_EQ(watched.runs, c.runs) << c.what;
    EXPECT_EQ(watched.status, 2) << c.what;
  }
}

TEST(WatchTest, AChangeDuringARunGetsARunAfterIt) {
  // The first run lasts from 0 to 30 ms; 2.s changes at 10.
  EXPECT_EQ(Follow({{10, Names({"2.s"})}}, 30).runs, (std::vector<int>{0, 80}));
}

TEST(WatchTest, WaitsForeverWhenNoRunIsPending) {
  FakeWatch watch({{100, Names({"1.s"})}});
  const WatchHooks hooks{
      .now = [&] { return WatchClock::time_point(milliseconds(watch.clock)); },
      .wallTime = [] { return std::string("t"); },
      .run = [] { return RunFigures{}; },
      .tell = [](const std::string&) {},
  };
  FollowTemplates(watch, "/set", "out.s", hooks);
  // After the first run, then (the change at 100) its quiet time, then after
  // the second run.
  EXPECT_EQ(watch.waits, (std::vector<std::optional<milliseconds>>{std::nullopt, milliseconds(50),
                                                                   std::nullopt}));
}

TEST(WatchTest, ReportsEachRunAndGoesOnAfterAFailure) {
  const Watched watched =
      Follow({{100, Names({"4.s"})}, {300, Names({"4.s"})}, {500, Names({"4.s"})}}, 0, {1});
  EXPECT_EQ(watched.runs, (std::vector<int>{0, 150, 350, 550}));
  EXPECT_EQ(watched.lines,
            (std::vector<std::string>{
                "t0 out.s: 5175 lines, 162971 bytes; check: all 716 names mentioned\n",
                "t150 out.s unchanged: Cannot open file /set/4.s: No such file or directory.\n",
                "t350 out.s: 5175 lines, 162971 bytes; check: all 716 names mentioned\n",
                "t550 out.s: 5175 lines, 162971 bytes; check: 7 of 716 names missing\n",
                "cubegen-cli: The template folder /set is gone; stopped watching.\n",
            }));
}

TEST(WatchTest, EndsWhenTheFolderGoesEvenWithARunPending) {
  const Watched watched = Follow({{100, FolderChanges{.names = {"1.s"}, .gone = true}}});
  EXPECT_EQ(watched.runs, std::vector<int>{0});
  EXPECT_EQ(watched.status, 2);
}

TEST(WatchTest, AClosedStandardErrorEndsTheWatch) {
  FakeWatch watch({});
  const WatchHooks hooks{
      .now = [&] { return WatchClock::time_point(milliseconds(watch.clock)); },
      .wallTime = [] { return std::string("t"); },
      .run = [] { return RunFigures{}; },
      .tell = [](const std::string&) { throw EPipeClosed("Broken pipe"); },
  };
  EXPECT_THROW(FollowTemplates(watch, "/set", "out.s", hooks), EPipeClosed);
}

// The real watch, started before the first run as the program starts it:
// a template saved while that run is under way gets a run of its own.
class RealWatchTest : public testing::TempDirTest {};

TEST_F(RealWatchTest, ASaveDuringTheFirstRunIsSeen) {
  const testing::Watchdog watchdog(60);  // a missed change would wait forever
  const auto real = WatchFolder(dir_);
  int runs = 0;
  // Ends the watch after the second run.
  struct Ending : FolderWatch {
    FolderWatch& real;
    const int& runs;
    Ending(FolderWatch& w, const int& r) : real(w), runs(r) {}
    FolderChanges Wait(std::optional<milliseconds> timeout) override {
      return runs >= 2 ? FolderChanges{.names = {}, .gone = true} : real.Wait(timeout);
    }
  } watch(*real, runs);
  const WatchHooks hooks{
      .now = WatchClock::now,
      .wallTime = [] { return std::string("t"); },
      .run =
          [&] {
            if (runs++ == 0) testing::WriteBytes(Path("3.s"), "saved meanwhile\r\n");
            return RunFigures{};
          },
      .tell = [](const std::string&) {},
  };
  EXPECT_EQ(FollowTemplates(watch, dir_, "out.s", hooks), 2);
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace cubegen
