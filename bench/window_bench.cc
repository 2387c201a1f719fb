// The window as a user meets it, measured from outside on a private X server:
// start-up from exec to the window painted, Go from the click to the script
// painted in Memo1 (a typical template set and sets giving 100,000 and
// 1,000,000 lines), and the program's peak memory (VmHWM) after Go. Each run
// starts a fresh copy of the real program; figures are min / median / max
// over the runs.
//
// "Painted" means the pixels on the X server equal those of the settled
// window, recorded once per program and template set before the timed runs.
//
// Given several programs (--app or --wine more than once), the benchmark
// measures them side by side: each round runs every program once per set, in
// turn, so a busy spell of the machine falls on all of them alike, and the
// last tables set each program's medians beside the first one's.
//
// --wine names a Windows build (cubegen.exe) run under Wine, on a server kept
// up for the whole run in PREFIX, a prefix made for window programs
// (tests/e2e/wine_gui.py prepare; bench/window_bench_wine.sh does it all).
// Under Wine the X window is the whole frame, which Wine draws: the client
// area's corner in it is asked of cubegen-wine-probe.exe (beside the
// program, or PROBE) once per set. Its peak memory is the VmHWM of the
// process that runs cubegen.exe, which the launcher execs into.
//
// Usage: cubegen-window-bench [--app PATH]... [--wine EXE]... [--runs N]
//                             [--wine-prefix PREFIX] [--wine-probe PROBE]
//   PATH defaults to the cubegen beside this program (when no --wine is
//   given either); N to 10; PREFIX to wine-gui beside EXE's folder.

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/template_sets.h"
#include "bench/window_bench_x11.h"

namespace cubegen::bench {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr const char* kCaption = "Form1";
// Client-area places of the window's controls, as its form lays them out.
constexpr Rect kGo{48, 376, 75, 25};
// What must be painted for the window to count as shown: Memo2 and both
// buttons (Memo1 is left out, its caret blinks).
constexpr Rect kMemo2{440, 24, 185, 89};
constexpr Rect kButtons{48, 376, 187, 25};
// Inside Memo1's frame and scroll bars, right of where a caret at the start
// of a line blinks.
constexpr Rect kMemo1Text{32, 20, 360, 320};

constexpr int kGeneratedLines = 4293;  // what the run adds to any templates
struct Series {
  std::vector<double> values;
  void Add(double v) { values.push_back(v); }
  double At(double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * (values.size() - 1) + 0.5)];
  }
};

std::string Thousands(int n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// The processor's name, so that the figures say where they were taken.
std::string CpuName() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "unknown processor";
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The number of lines in a template written with a line break after each.
int CountLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return static_cast<int>(
      std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

// A 4.s of `count` lines of about 55 bytes, one in four naming cube 1's objects.
void Write4s(const std::string& dir, int count) {
  std::ofstream out(dir + "/4.s", std::ios::binary | std::ios::trunc);
  for (int i = 0; i < count; ++i) {
    char buf[96];
    if (i % 4 == 0) {
      std::snprintf(buf, sizeof buf, "  c1_step%05d = spin(c1_axis, %5d); # per cube", i, i % 360);
    } else {
      std::snprintf(buf, sizeof buf, "  part%05d.offset = %8.3f * unit; # shared", i, i * 0.5);
    }
    out << buf << "\r\n";
  }
  if (!out) throw std::runtime_error("cannot write " + dir + "/4.s");
}

// How a program is run: natively, or a Windows build under Wine.
struct Runner {
  bool wine = false;
  std::string prefix;  // Wine's prefix
  std::string probe;   // cubegen-wine-probe.exe

  std::vector<std::string> Env() const {
    if (!wine) return {};
    // mscoree and mshtml would offer to download Mono and Gecko,
    // winemenubuilder make desktop menu entries; a UTF-8 locale lets any
    // path through.
    return {"WINEPREFIX=" + prefix, "WINEDEBUG=-all",
            "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=", "LC_ALL=C.UTF-8"};
  }
  std::vector<std::string> Argv(const std::string& program) const {
    if (!wine) return {program};
    return {"wine", program};
  }
};

struct TemplateSet {
  std::string name;
  std::string program;  // a copy of the program beside the templates
  Runner runner;
  int dx = 0, dy = 0;  // the client area's corner in the X window
  int lines;
  Pixels shown;  // Memo2 and the buttons, settled after start-up
  Pixels after;  // Memo1 after Go, settled
};

class Bench {
 public:
  Bench(std::string tmp, int runs) : tmp_(std::move(tmp)), runs_(runs) {}

  // A copy of `app` beside a template set of its own: the typical set, or,
  // when `scriptLines` is not 0, 1.s to 3.s of the typical set and a 4.s
  // that brings the script to about that many lines.
  TemplateSet Prepare(const std::string& name, const std::string& app, const Runner& runner,
                      int scriptLines) {
    const std::string dir = tmp_ + "/" + name;
    fs::create_directories(dir);
    WriteTypicalSet(dir);
    int fixed = kGeneratedLines;
    for (const char* t : {"/1.s", "/2.s", "/3.s"}) fixed += CountLines(dir + t);
    if (scriptLines != 0) Write4s(dir, (scriptLines - fixed + 13) / 27);
    TemplateSet set;
    set.name = name;
    set.program = dir + (runner.wine ? "/cubegen.exe" : "/cubegen");
    set.runner = runner;
    set.lines = fixed + 27 * CountLines(dir + "/4.s");
    fs::copy_file(app, set.program, fs::copy_options::overwrite_existing);
    Calibrate(set);
    return set;
  }

  // One timed run: start-up, Go, memory. Returns false when a step timed out.
  bool Run(const TemplateSet& set, Series& mapped, Series& shown, Series& go, Series& rss) {
    x_.ParkPointer();
    const auto start = Clock::now();
    const pid_t pid = Start(set);
    Clock::time_point mapTime;
    const unsigned long w = x_.WaitForMap(kCaption, std::chrono::seconds(20), &mapTime);
    bool ok = w != 0;
    Clock::time_point shownTime;
    ok = ok && WaitFor(w, set, {kMemo2, kButtons}, set.shown, &shownTime);
    Clock::time_point textTime;
    Clock::time_point click;
    if (ok) {
      click = Clock::now();
      ClickGo(w, set);
      ok = WaitFor(w, set, {kMemo1Text}, set.after, &textTime);
    }
    if (ok) {
      CheckProcess(pid, set);
      mapped.Add(Ms(mapTime - start));
      shown.Add(Ms(shownTime - start));
      go.Add(Ms(textTime - click));
      rss.Add(StatusKiB(pid, "VmHWM") / 1024.0);
    }
    Stop(pid);
    return ok;
  }

  const std::string& DisplayName() const { return x_.Display(); }

 private:
  std::string Home() const { return tmp_ + "/home"; }

  pid_t Start(const TemplateSet& set) {
    return Launch(set.runner.Argv(set.program), set.runner.Env(), x_.Display(), tmp_, Home());
  }

  void ClickGo(unsigned long w, const TemplateSet& set) {
    x_.Click(w, set.dx + kGo.left + kGo.width / 2, set.dy + kGo.top + kGo.height / 2);
  }

  // The figures must be those of the program itself, not of a launcher
  // that started it: its command line names the copy.
  static void CheckProcess(pid_t pid, const TemplateSet& set) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::string first;
    std::getline(in, first, '\0');
    const std::string name = fs::path(set.program).filename();
    if (first.size() < name.size() ||
        first.compare(first.size() - name.size(), name.size(), name)) {
      throw std::runtime_error("process " + std::to_string(pid) + " runs " + first + ", not " +
                               name);
    }
  }

  // Where Wine put the client area's corner in the window's frame, as the
  // probe reports it from inside Wine.
  void FindClientArea(TemplateSet& set) {
    const std::string command = "DISPLAY=" + x_.Display() + " WINEPREFIX='" + set.runner.prefix +
                                "' WINEDEBUG=-all wine '" + set.runner.probe + "' " + kCaption;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) throw std::runtime_error("cannot run " + command);
    std::string report;
    char buf[4096];
    while (const std::size_t n = fread(buf, 1, sizeof buf, out)) report.append(buf, n);
    pclose(out);
    int window[4], client[4];
    const auto w = report.find("\"window\": [");
    const auto c = report.find("\"client\": [");
    if (w == std::string::npos || c == std::string::npos ||
        std::sscanf(report.c_str() + w, "\"window\": [%d, %d, %d, %d]", &window[0], &window[1],
                    &window[2], &window[3]) != 4 ||
        std::sscanf(report.c_str() + c, "\"client\": [%d, %d, %d, %d]", &client[0], &client[1],
                    &client[2], &client[3]) != 4) {
      throw std::runtime_error("the probe did not report the window: " + report);
    }
    set.dx = client[0] - window[0];
    set.dy = client[1] - window[1];
  }

  Pixels GrabAll(unsigned long w, const TemplateSet& set, std::initializer_list<Rect> rects) {
    Pixels all;
    for (const Rect& r : rects) {
      Pixels p = x_.Grab(w, {set.dx + r.left, set.dy + r.top, r.width, r.height});
      if (p.empty()) return {};
      all.insert(all.end(), p.begin(), p.end());
    }
    return all;
  }

  // Polls the rectangles until they hold `want`; the time of the first grab
  // that matched goes to `at`.
  bool WaitFor(unsigned long w, const TemplateSet& set, std::initializer_list<Rect> rects,
               const Pixels& want, Clock::time_point* at) {
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end) {
      const auto before = Clock::now();
      if (GrabAll(w, set, rects) == want) {
        *at = before;
        return true;
      }
      std::this_thread::sleep_for(milliseconds(1));
    }
    return false;
  }

  // The rectangles once they have stopped changing (three equal grabs in a row).
  Pixels Settle(unsigned long w, const TemplateSet& set, std::initializer_list<Rect> rects) {
    Pixels last;
    int same = 0;
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (same < 3 && Clock::now() < end) {
      std::this_thread::sleep_for(milliseconds(300));
      Pixels now = GrabAll(w, set, rects);
      same = (!now.empty() && now == last) ? same + 1 : 0;
      last = std::move(now);
    }
    if (same < 3) throw std::runtime_error("the window never settled");
    return last;
  }

  // Records how the window looks once shown and once Go has finished.
  void Calibrate(TemplateSet& set) {
    x_.ParkPointer();
    const pid_t pid = Start(set);
    Clock::time_point at;
    // Wine's first start on a fresh server takes several seconds more.
    const unsigned long w = x_.WaitForMap(kCaption, std::chrono::seconds(60), &at);
    if (w == 0) {
      Stop(pid);
      throw std::runtime_error("no window captioned Form1 appeared");
    }
    try {
      CheckProcess(pid, set);
      if (set.runner.wine) FindClientArea(set);
    } catch (...) {
      Stop(pid);
      throw;
    }
    set.shown = Settle(w, set, {kMemo2, kButtons});
    const Pixels before = GrabAll(w, set, {kMemo1Text});
    ClickGo(w, set);
    // A large Go keeps the window from painting for seconds, which would
    // look settled: wait for Memo1 to change first.
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (GrabAll(w, set, {kMemo1Text}) == before) {
      if (Clock::now() > end) {
        Stop(pid);
        throw std::runtime_error("Go changed nothing in Memo1");
      }
      std::this_thread::sleep_for(milliseconds(10));
    }
    set.after = Settle(w, set, {kMemo1Text});
    Stop(pid);
  }

  XServer x_;
  std::string tmp_;
  int runs_;
};

void PrintRow(const std::string& what, double min, double median, double max, const char* unit,
              const char* goal) {
  std::printf("%-42s %9.1f %9.1f %9.1f  %-3s %s\n", what.c_str(), min, median, max, unit, goal);
}

// Script sizes of the large sets, with their goals for Go and peak memory,
// natively and under Wine.
struct LargeCase {
  int lines;
  const char* goGoal;
  const char* memoryGoal;
  const char* wineGoGoal;
  const char* wineMemoryGoal;
};
constexpr LargeCase kLargeCases[] = {
    {100000, "<= 50 ms", "<= 60 MiB", "<= 150 ms", ""},
    {1000000, "<= 350 ms", "<= 250 MiB", "<= 800 ms", "<= 300 MiB"},
};
constexpr int kSets = 1 + std::size(kLargeCases);

// One program's sets and figures: set 0 is the typical one.
struct Program {
  std::string path;
  Runner runner;
  std::vector<TemplateSet> sets;
  Series mapped, shown;
  Series go[kSets], rss[kSets];
};

// Wine's server on the benchmark's display, up from the first program to the
// last: started afresh for each program, it would add seconds to every start.
// The prefix's lock (shared with the window test) keeps anyone else's server
// off it meanwhile; a server left on it from before is ended first, as it may
// serve another display.
class WineServer {
 public:
  explicit WineServer(const std::string& prefix) : prefix_(prefix) {
    if (!fs::exists(prefix + "/cubegen-window-prefix")) {
      throw std::runtime_error("no prefix for window programs at " + prefix +
                               " (tests/e2e/wine_gui.py prepare --prefix " + prefix + ")");
    }
    lock_ = open((prefix + ".lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (lock_ < 0 || flock(lock_, LOCK_EX) != 0) {
      throw std::runtime_error("cannot lock " + prefix + ".lock");
    }
    Server("-k 2>/dev/null");
    Server("-w");
    if (Server("-p") != 0) throw std::runtime_error("wineserver -p failed");
  }
  ~WineServer() {
    Server("-k");
    Server("-w");
    close(lock_);
  }
  WineServer(const WineServer&) = delete;
  WineServer& operator=(const WineServer&) = delete;

 private:
  int Server(const char* option) {
    return std::system(("WINEPREFIX='" + prefix_ + "' wineserver " + option).c_str());
  }
  std::string prefix_;
  int lock_ = -1;
};

int Main(int argc, char** argv) {
  std::vector<std::pair<std::string, bool>> apps;  // path, under Wine
  std::string prefix;
  std::string probe;
  int runs = 10;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--app" || arg == "--wine") && i + 1 < argc) {
      apps.emplace_back(fs::absolute(argv[++i]), arg == "--wine");
    } else if (arg == "--wine-prefix" && i + 1 < argc) {
      prefix = fs::absolute(argv[++i]);
    } else if (arg == "--wine-probe" && i + 1 < argc) {
      probe = fs::absolute(argv[++i]);
    } else if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: cubegen-window-bench [--app PATH]... [--wine EXE]... [--runs N]\n"
                   "                            [--wine-prefix PREFIX] [--wine-probe PROBE]\n");
      return 2;
    }
  }
  if (apps.empty()) {
    apps.emplace_back(fs::path(fs::read_symlink("/proc/self/exe")).parent_path() / "cubegen",
                      false);
  }
  const auto wine = std::find_if(apps.begin(), apps.end(), [](const auto& a) { return a.second; });
  if (wine != apps.end()) {
    const fs::path bin = fs::path(wine->first).parent_path();
    if (prefix.empty()) prefix = bin.parent_path() / "wine-gui";
    if (probe.empty()) probe = bin / "cubegen-wine-probe.exe";
  }
  char tmpl[] = "/tmp/cubegen-window-bench-XXXXXX";
  // Said and ended here: the handler below removes the folder it needs.
  if (mkdtemp(tmpl) == nullptr) {
    std::fprintf(stderr, "cubegen-window-bench: cannot make %s: %s\n", tmpl, std::strerror(errno));
    return 1;
  }
  const std::string tmp = tmpl;

  int status = 0;
  try {
    fs::create_directories(tmp + "/home");
    chmod((tmp + "/home").c_str(), 0700);
    Bench bench(tmp, runs);
    std::unique_ptr<WineServer> wineServer;
    if (wine != apps.end()) wineServer = std::make_unique<WineServer>(prefix);
    std::vector<Program> programs(apps.size());
    for (std::size_t p = 0; p < apps.size(); ++p) {
      programs[p].path = apps[p].first;
      programs[p].runner = {apps[p].second, prefix, probe};
      const std::string name = "p" + std::to_string(p) + "-";
      const Runner& runner = programs[p].runner;
      programs[p].sets.push_back(bench.Prepare(name + "typical", apps[p].first, runner, 0));
      for (const LargeCase& c : kLargeCases) {
        programs[p].sets.push_back(
            bench.Prepare(name + std::to_string(c.lines), apps[p].first, runner, c.lines));
      }
    }
    std::printf("on Xvfb %s; %s, %u cores; %d runs each\n", bench.DisplayName().c_str(),
                CpuName().c_str(), std::thread::hardware_concurrency(), runs);
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
      for (Program& p : programs) {
        for (int s = 0; s < kSets; ++s) {
          Series unusedMapped, unusedShown;
          failed += !bench.Run(p.sets[s], s == 0 ? p.mapped : unusedMapped,
                               s == 0 ? p.shown : unusedShown, p.go[s], p.rss[s]);
        }
      }
    }
    // The rows of one program's table: what, figures, unit, goal.
    auto rowsOf = [](Program& p) {
      struct Row {
        std::string what;
        Series* series;
        const char* unit;
        const char* goal;
      };
      const bool wine = p.runner.wine;
      std::vector<Row> rows = {
          {"start-up to window mapped", &p.mapped, "ms", ""},
          {"start-up to window painted", &p.shown, "ms", wine ? "" : "< 300 ms"},
      };
      for (int s = 0; s < kSets; ++s) {
        const LargeCase* c = s == 0 ? nullptr : &kLargeCases[s - 1];
        const char* goal = c ? (wine ? c->wineGoGoal : c->goGoal) : (wine ? "" : "< 50 ms");
        rows.push_back({"Go, " + Thousands(p.sets[s].lines) + " lines, click to painted", &p.go[s],
                        "ms", goal});
      }
      for (int s = 0; s < kSets; ++s) {
        const LargeCase* c = s == 0 ? nullptr : &kLargeCases[s - 1];
        const char* goal = c ? (wine ? c->wineMemoryGoal : c->memoryGoal) : "";
        rows.push_back({"peak memory after Go, " + Thousands(p.sets[s].lines) + " lines", &p.rss[s],
                        "MiB", goal});
      }
      return rows;
    };
    for (Program& p : programs) {
      for (int s = 0; s < kSets; ++s) {
        if (p.go[s].values.empty()) throw std::runtime_error("no run finished for " + p.path);
      }
      std::printf("\nprogram %s%s\n%-42s %9s %9s %9s  %-3s %s\n", p.path.c_str(),
                  p.runner.wine ? " under Wine" : "", "", "min", "median", "max", "", "goal");
      for (const auto& row : rowsOf(p)) {
        PrintRow(row.what, row.series->At(0), row.series->At(0.5), row.series->At(1), row.unit,
                 row.goal);
      }
    }
    for (std::size_t p = 1; p < programs.size(); ++p) {
      std::printf("\nmedians side by side: [0] %s%s, [%zu] %s%s\n%-42s %9s %9s %9s\n",
                  programs[0].path.c_str(), programs[0].runner.wine ? " under Wine" : "", p,
                  programs[p].path.c_str(), programs[p].runner.wine ? " under Wine" : "", "", "[0]",
                  ("[" + std::to_string(p) + "]").c_str(), "ratio");
      const auto base = rowsOf(programs[0]);
      const auto rows = rowsOf(programs[p]);
      for (std::size_t r = 0; r < rows.size(); ++r) {
        const double a = base[r].series->At(0.5);
        const double b = rows[r].series->At(0.5);
        std::printf("%-42s %9.1f %9.1f %9.2f  %s\n", rows[r].what.c_str(), a, b, b / a,
                    rows[r].unit);
      }
    }
    if (failed > 0) std::printf("%d runs timed out and were left out\n", failed);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cubegen-window-bench: %s\n", e.what());
    status = 1;
  }
  fs::remove_all(tmp);
  return status;
}

}  // namespace
}  // namespace cubegen::bench

int main(int argc, char** argv) { return cubegen::bench::Main(argc, argv); }
