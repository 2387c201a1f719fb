// The window as a user meets it, measured from outside on a private X server:
// start-up from exec to the window painted, Go from the click to the script
// painted in Memo1 (a typical template set, sets giving 100,000, 1,000,000
// and 5,400,000 lines, and typical scripts whose first line is 1 MiB or
// 16 MiB), and the program's peak memory (VmHWM) after Go. Each run
// starts a fresh copy of the real program; figures are min / median / max
// over the runs.
//
// VmHWM is read while the program runs, not taken from getrusage or wait4
// once it has ended: the kernel's peak there came out up to 0.3 MiB below
// the VmHWM read just before, for the same process (Linux 6.18).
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
// --scite names SciTE (Debian's scite), run in the same rounds on the script
// each set gives, saved to a file: with its own font and with a fixed-width
// one. Its cost of opening a script is its median from exec to its text
// painted, less the same on an empty file; the last tables set each
// program's Go and peak memory over it.
//
// --soak runs the soak instead (window_soak.cc): one program's memory over
// hundreds of presses of Go and Save.
//
// Usage: cubegen-window-bench [--app PATH]... [--wine EXE]... [--runs N]
//                             [--wine-prefix PREFIX] [--wine-probe PROBE]
//        cubegen-window-bench --soak [--app PATH] [--presses P] [--save-every K]
//                             [--warm-up W] [--runs N]
//   PATH defaults to the cubegen beside this program (when no --wine is
//   given either); N to 10 (3 for the soak); PREFIX to wine-gui beside EXE's
//   folder. The soak presses Go P times (300), Save every K-th press (25),
//   and counts the first W presses (50) as warm-up.

#include "bench/window_bench.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/template_sets.h"
#include "generator/cube_model.h"
#include "generator/prepared_templates.h"
#include "generator/script.h"
#include "platform/open_input_file.h"

namespace cubegen::bench {

namespace fs = std::filesystem;
using std::chrono::seconds;

ScratchFolder::ScratchFolder() {
  char name[] = "/tmp/cubegen-window-bench-XXXXXX";
  if (mkdtemp(name) == nullptr) {
    throw std::runtime_error(std::string("cannot make ") + name + ": " + std::strerror(errno));
  }
  path_ = name;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string MakeHome(const std::string& dir) {
  const std::string home = dir + "/home";
  fs::create_directories(home);
  fs::permissions(home, fs::perms::owner_all);
  return home;
}

double Median(std::vector<double> values) {
  if (values.empty()) return std::nan("");
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

namespace {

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

// The number of lines of the script the generator writes from the templates
// in `dir`, counted as they are written.
int ScriptLines(const std::string& dir) {
  class Counter : public LineSink {
   public:
    void Add(std::string_view) override { ++lines; }
    void AddText(std::string_view text) override {
      lines += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    int lines = 0;
  } counter;
  PreparedTemplates templates(dir, LoaderFor(OpenInputFile));
  WriteScript(templates, counter);
  return counter.lines;
}

// A 1.s of one line of `bytes` bytes of ordinary text and a line break.
void WriteLongLine(const std::string& dir, int bytes) {
  static constexpr std::string_view kPiece = "c1_part = turn(c1_axis, 0.125, 42); ";
  std::string line;
  line.reserve(static_cast<std::size_t>(bytes) + kPiece.size());
  while (line.size() < static_cast<std::size_t>(bytes)) line += kPiece;
  line.resize(static_cast<std::size_t>(bytes));
  std::ofstream out(dir + "/1.s", std::ios::binary | std::ios::trunc);
  out << line << "\r\n";
  if (!out) throw std::runtime_error("cannot write " + dir + "/1.s");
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
  std::string dir;
  std::string program;  // a copy of the program beside the templates
  Runner runner;
  int dx = 0, dy = 0;  // the client area's corner in the X window
  int lines;
  Pixels shown;  // Memo2 and the buttons, settled after start-up
  Pixels after;  // Memo1 after Go, settled

  // A rectangle of the client area in the X window.
  Rect At(Rect r) const { return {r.x + dx, r.y + dy, r.width, r.height}; }
  // What must be painted for the window to count as shown: Memo2 and both
  // buttons (Memo1 is left out, its caret blinks).
  Area Shown() const { return {At(kMemo2.bounds), At(kButtons)}; }
  Area Text() const { return {At(kMemo1Text)}; }
};

class Bench {
 public:
  explicit Bench(std::string tmp) : tmp_(std::move(tmp)), home_(MakeHome(tmp_)) {}

  // A copy of `app` beside a template set of its own: the typical set, or,
  // when `scriptLines` is not 0, 1.s to 3.s of the typical set and a 4.s
  // that brings the script to about that many lines; when `longLine` is not
  // 0, 1.s is one line of that many bytes.
  TemplateSet Prepare(const std::string& name, const std::string& app, const Runner& runner,
                      int scriptLines, int longLine) {
    const std::string dir = tmp_ + "/" + name;
    fs::create_directories(dir);
    WriteTypicalSet(dir);
    if (longLine != 0) WriteLongLine(dir, longLine);
    if (scriptLines != 0) {
      // The script holds a copy of 4.s for each cube, and what it holds
      // without any 4.s.
      Write4s(dir, 0);
      Write4s(dir, (scriptLines - ScriptLines(dir) + kCubeCount / 2) / kCubeCount);
    }
    TemplateSet set;
    set.name = name;
    set.dir = dir;
    set.program = dir + (runner.wine ? "/cubegen.exe" : "/cubegen");
    set.runner = runner;
    set.lines = ScriptLines(dir);
    fs::copy_file(app, set.program, fs::copy_options::overwrite_existing);
    Calibrate(set);
    return set;
  }

  // One timed run: start-up, Go, memory (the peak, and what stays resident
  // once the script is painted), then a character typed in the middle of
  // the first line, to its line painted anew. Returns false when a step
  // timed out.
  bool Run(const TemplateSet& set, std::vector<double>* mapped, std::vector<double>* shown,
           std::vector<double>& go, std::vector<double>& peak, std::vector<double>& resident,
           std::vector<double>& typing) {
    x_.ParkPointer();
    const auto start = Clock::now();
    Process program = Start(set);
    Clock::time_point mapTime, shownTime, click, textTime;
    const unsigned long w = x_.WaitForMap(Caption(), seconds(20), &mapTime);
    bool ok = w != 0 && x_.WaitFor(w, set.Shown(), set.shown, seconds(30), &shownTime);
    if (ok) {
      click = Clock::now();
      x_.Click(w, set.At(kGo.bounds));
      ok = x_.WaitFor(w, set.Text(), set.after, seconds(30), &textTime);
    }
    if (ok) {
      CheckProcess(program.Pid(), set);
      if (mapped != nullptr) mapped->push_back(Ms(mapTime - start));
      if (shown != nullptr) shown->push_back(Ms(shownTime - start));
      go.push_back(Ms(textTime - click));
      peak.push_back(program.StatusKiB("VmHWM") / 1024.0);
      resident.push_back(program.StatusKiB("VmRSS") / 1024.0);
      // The caret goes where the click is; the text right of it moves on
      // when the character goes in, and its blinking stays out of `line`.
      const Rect caret{kMemo1Text.x + kMemo1Text.width / 2, kMemo1Text.y, 2, 8};
      const Area line{
          set.At({caret.x + 16, kMemo1Text.y, kMemo1Text.x + kMemo1Text.width - caret.x - 16, 10})};
      x_.Focus(w);
      x_.Click(w, set.At(caret));
      const Pixels before = x_.Settle(w, line);
      const auto pressed = Clock::now();
      x_.Key('a');
      try {
        x_.WaitForChange(w, line, before, seconds(60), "typing changed nothing");
        typing.push_back(Ms(Clock::now() - pressed));
      } catch (const std::runtime_error&) {
        ++typingFailed;
      }
    }
    return ok;
  }

  const std::string& DisplayName() const { return x_.Display(); }

  // Runs whose typed character never showed (their typing is left out).
  int typingFailed = 0;

  // The other editor started on `file` (empty: on an empty file) with
  // `options`, and its text once painted.
  struct PeerRun {
    std::vector<std::string> argv;
    std::string caption;
    Pixels shown;
  };

  PeerRun PreparePeer(const std::string& editor, const std::vector<std::string>& options,
                      const std::string& file) {
    PeerRun run{{editor}, fs::path(file).filename().string() + " - SciTE", {}};
    run.argv.insert(run.argv.end(), options.begin(), options.end());
    run.argv.push_back(file);
    x_.ParkPointer();
    Process editorProcess(run.argv, {}, x_.Display(), tmp_, home_);
    Clock::time_point at;
    const unsigned long w = x_.WaitForMap(run.caption, seconds(60), &at);
    if (w == 0) throw std::runtime_error("no window captioned " + run.caption + " appeared");
    run.shown = x_.Settle(w, kPeerText);
    return run;
  }

  // One timed run of the other editor: exec to its text painted, and its
  // peak memory. False when a step timed out.
  bool RunPeer(const PeerRun& run, std::vector<double>& painted, std::vector<double>& peak) {
    x_.ParkPointer();
    const auto start = Clock::now();
    Process editorProcess(run.argv, {}, x_.Display(), tmp_, home_);
    Clock::time_point mapTime, shownTime;
    const unsigned long w = x_.WaitForMap(run.caption, seconds(60), &mapTime);
    if (w == 0 || !x_.WaitFor(w, kPeerText, run.shown, seconds(120), &shownTime)) return false;
    painted.push_back(Ms(shownTime - start));
    peak.push_back(editorProcess.StatusKiB("VmHWM") / 1024.0);
    return true;
  }

 private:
  static std::string Caption() { return std::string(kForm1.caption); }

  Process Start(const TemplateSet& set) {
    return Process(set.runner.Argv(set.program), set.runner.Env(), x_.Display(), tmp_, home_);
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
                                "' WINEDEBUG=-all wine '" + set.runner.probe + "' " + Caption();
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

  // Records how the window looks once shown and once Go has finished.
  void Calibrate(TemplateSet& set) {
    x_.ParkPointer();
    Process program = Start(set);
    Clock::time_point at;
    // Wine's first start on a fresh server takes several seconds more.
    const unsigned long w = x_.WaitForMap(Caption(), seconds(60), &at);
    if (w == 0) throw std::runtime_error("no window captioned " + Caption() + " appeared");
    CheckProcess(program.Pid(), set);
    if (set.runner.wine) FindClientArea(set);
    set.shown = x_.Settle(w, set.Shown());
    const Pixels before = x_.Grab(w, set.Text());
    x_.Click(w, set.At(kGo.bounds));
    // A large Go keeps the window from painting for seconds, which would
    // look settled: wait for Memo1 to change first.
    x_.WaitForChange(w, set.Text(), before, seconds(60), "Go changed nothing in Memo1");
    set.after = x_.Settle(w, set.Text());
  }

  // The other editor's text area, right of its caret, below its tabs: its
  // window is 640 by 480 at the screen's corner, with no tool or status bar.
  static inline const Area kPeerText = {{40, 70, 400, 200}};

  XServer x_;
  std::string tmp_;
  std::string home_;
};

// Writes the script that the templates in `dir` give to `dir`/script.txt, as
// Save would, and returns the file's path.
std::string SaveScript(const std::string& dir) {
  class FileSink : public LineSink {
   public:
    explicit FileSink(const std::string& path) : out(path, std::ios::binary | std::ios::trunc) {}
    void Add(std::string_view line) override { out << line << "\r\n"; }
    void AddText(std::string_view text) override { out << text; }
    std::ofstream out;
  };
  const std::string path = dir + "/script.txt";
  FileSink sink(path);
  PreparedTemplates templates(dir, LoaderFor(OpenInputFile));
  WriteScript(templates, sink);
  sink.out.close();
  if (!sink.out) throw std::runtime_error("cannot write " + path);
  return path;
}

// The other editor, measured on the saved scripts in the same rounds: with
// its own font, and with a fixed-width one. Its caret does not blink, it
// keeps no session, and no tool or status bar changes its text's place.
struct PeerFont {
  const char* name;
  std::vector<std::string> options;
};
const PeerFont kPeerFonts[] = {
    {"SciTE", {}},
    {"SciTE fixed-width", {"-font.base=font:Monospace,size:10"}},
};
const std::vector<std::string> kPeerOptions = {
    "-caret.period=0",     "-save.session=0",      "-save.recent=0",   "-check.if.already.open=0",
    "-toolbar.visible=0",  "-statusbar.visible=0", "-position.left=0", "-position.top=0",
    "-position.width=640", "-position.height=480",
};

// Script sizes of the large sets (a number of lines, or a first line of
// many bytes before the typical script), with their goals for Go and peak
// memory, natively and under Wine.
struct LargeCase {
  int lines;
  int longLine;
  const char* goGoal;
  const char* memoryGoal;
  const char* wineGoGoal;
  const char* wineMemoryGoal;
};
constexpr LargeCase kLargeCases[] = {
    {100000, 0, "<= 50 ms", "<= 60 MiB", "<= 150 ms", ""},
    {1000000, 0, "<= 350 ms", "<= 250 MiB", "<= 800 ms", "<= 300 MiB"},
    {5400000, 0, "", "", "", ""},
    {0, 1 << 20, "", "", "", ""},
    {0, 16 << 20, "", "", "", ""},
};

// How a set is named in the tables.
std::string SetName(const LargeCase* c, int lines) {
  if (c != nullptr && c->longLine != 0) {
    return "a " + std::to_string(c->longLine >> 20) + " MiB line + " + Thousands(lines - 1);
  }
  return Thousands(lines);
}
constexpr int kSets = 1 + std::size(kLargeCases);

// The other editor in one font: on an empty file, then on each set's script.
struct Peer {
  const PeerFont* font;
  Bench::PeerRun empty;
  std::vector<Bench::PeerRun> sets;
  std::vector<double> emptyPainted, emptyPeak;
  std::vector<double> painted[kSets], peak[kSets];
};

// One program's sets and figures: set 0 is the typical one.
struct Program {
  std::string path;
  Runner runner;
  std::vector<TemplateSet> sets;
  std::vector<double> mapped, shown;
  std::vector<double> go[kSets], peak[kSets], resident[kSets], typing[kSets];
};

// One row of a program's table.
struct Row {
  std::string what;
  const std::vector<double>* values;
  const char* unit;
  const char* goal;
};

std::vector<Row> RowsOf(const Program& p) {
  const bool wine = p.runner.wine;
  std::vector<Row> rows = {
      {"start-up to window mapped", &p.mapped, "ms", ""},
      {"start-up to window painted", &p.shown, "ms", wine ? "" : "< 300 ms"},
  };
  for (int s = 0; s < kSets; ++s) {
    const LargeCase* c = s == 0 ? nullptr : &kLargeCases[s - 1];
    const char* goal = c ? (wine ? c->wineGoGoal : c->goGoal) : (wine ? "" : "< 50 ms");
    rows.push_back(
        {"Go, " + SetName(c, p.sets[s].lines) + " lines, click to painted", &p.go[s], "ms", goal});
  }
  for (int s = 0; s < kSets; ++s) {
    const LargeCase* c = s == 0 ? nullptr : &kLargeCases[s - 1];
    const char* goal = c ? (wine ? c->wineMemoryGoal : c->memoryGoal) : "";
    rows.push_back({"peak memory after Go, " + SetName(c, p.sets[s].lines) + " lines", &p.peak[s],
                    "MiB", goal});
  }
  for (int s = 0; s < kSets; ++s) {
    const LargeCase* c = s == 0 ? nullptr : &kLargeCases[s - 1];
    rows.push_back({"typing on line 1 after Go, " + SetName(c, p.sets[s].lines) + " lines",
                    &p.typing[s], "ms", ""});
  }
  for (int s = 1; s < kSets; ++s) {
    rows.push_back(
        {"resident once painted, " + SetName(&kLargeCases[s - 1], p.sets[s].lines) + " lines",
         &p.resident[s], "MiB", ""});
  }
  return rows;
}

std::string Named(const Program& p) { return p.path + (p.runner.wine ? " under Wine" : ""); }

void PrintTables(const std::vector<Program>& programs) {
  for (const Program& p : programs) {
    std::printf("\nprogram %s\n%-52s %9s %9s %9s  %-3s %s\n", Named(p).c_str(), "", "min", "median",
                "max", "", "goal");
    for (const Row& row : RowsOf(p)) {
      const auto [min, max] = std::minmax_element(row.values->begin(), row.values->end());
      const bool none = row.values->empty();
      std::printf("%-52s %9.1f %9.1f %9.1f  %-3s %s\n", row.what.c_str(), none ? NAN : *min,
                  Median(*row.values), none ? NAN : *max, row.unit, row.goal);
    }
  }
  for (std::size_t p = 1; p < programs.size(); ++p) {
    std::printf("\nmedians side by side: [0] %s, [%zu] %s\n%-52s %9s %9s %9s\n",
                Named(programs[0]).c_str(), p, Named(programs[p]).c_str(), "", "[0]",
                ("[" + std::to_string(p) + "]").c_str(), "ratio");
    const auto base = RowsOf(programs[0]);
    const auto rows = RowsOf(programs[p]);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const double a = Median(*base[r].values);
      const double b = Median(*rows[r].values);
      std::printf("%-52s %9.1f %9.1f %9.2f  %s\n", rows[r].what.c_str(), a, b, b / a, rows[r].unit);
    }
  }
}

// The other editor's cost of opening each script (its median from exec to
// painted, less the same on an empty file) and its peak memory, and each
// program's Go and memory over them.
void PrintPeers(const std::vector<Program>& programs, const std::vector<Peer>& peers) {
  for (const Peer& peer : peers) {
    const double empty = Median(peer.emptyPainted);
    std::printf("\n%s: exec to painted on an empty file %.1f ms, peak %.1f MiB\n%-52s %9s %9s",
                peer.font->name, empty, Median(peer.emptyPeak), "", "open", "peak");
    for (std::size_t p = 0; p < programs.size(); ++p) {
      std::printf(" %8s%zu %8s%zu", "Go/open ", p, "peak/pk ", p);
    }
    std::printf("\n");
    for (int s = 0; s < kSets; ++s) {
      const LargeCase* c = s == 0 ? nullptr : &kLargeCases[s - 1];
      const double open = Median(peer.painted[s]) - empty;
      const double peak = Median(peer.peak[s]);
      std::printf("%-52s %6.1f ms %5.1f MiB",
                  (SetName(c, programs[0].sets[s].lines) + " lines").c_str(), open, peak);
      for (const Program& p : programs) {
        std::printf(" %9.2f %9.2f", Median(p.go[s]) / open, Median(p.peak[s]) / peak);
      }
      std::printf("\n");
    }
  }
}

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

// Every program through every set, round by round; then the tables.
void Measure(const std::vector<std::pair<std::string, bool>>& apps, const std::string& prefix,
             const std::string& probe, const std::string& peerEditor, int runs,
             const std::string& tmp) {
  Bench bench(tmp);
  std::unique_ptr<WineServer> wineServer;
  if (std::ranges::any_of(apps, [](const auto& a) { return a.second; })) {
    wineServer = std::make_unique<WineServer>(prefix);
  }
  std::vector<Program> programs(apps.size());
  for (std::size_t p = 0; p < apps.size(); ++p) {
    programs[p].path = apps[p].first;
    programs[p].runner = {apps[p].second, prefix, probe};
    const std::string name = "p" + std::to_string(p) + "-";
    const Runner& runner = programs[p].runner;
    programs[p].sets.push_back(bench.Prepare(name + "typical", apps[p].first, runner, 0, 0));
    for (const LargeCase& c : kLargeCases) {
      programs[p].sets.push_back(bench.Prepare(name + std::to_string(c.lines + c.longLine),
                                               apps[p].first, runner, c.lines, c.longLine));
    }
  }
  std::vector<Peer> peers;
  if (!peerEditor.empty()) {
    const std::string emptyFile = tmp + "/empty.txt";
    std::ofstream(emptyFile, std::ios::binary | std::ios::trunc).close();
    std::vector<std::string> scripts;
    for (const TemplateSet& set : programs[0].sets) scripts.push_back(SaveScript(set.dir));
    for (const PeerFont& font : kPeerFonts) {
      std::vector<std::string> options = kPeerOptions;
      options.insert(options.end(), font.options.begin(), font.options.end());
      Peer peer{&font, bench.PreparePeer(peerEditor, options, emptyFile), {}, {}, {}, {}, {}};
      for (const std::string& script : scripts) {
        peer.sets.push_back(bench.PreparePeer(peerEditor, options, script));
      }
      peers.push_back(std::move(peer));
    }
  }
  std::printf("on Xvfb %s; %s, %u cores; %d runs each\n", bench.DisplayName().c_str(),
              CpuName().c_str(), std::thread::hardware_concurrency(), runs);
  int failed = 0;
  for (int i = 0; i < runs; ++i) {
    for (Program& p : programs) {
      for (int s = 0; s < kSets; ++s) {
        // Start-up is the same for every set: the typical one's runs say it.
        failed += !bench.Run(p.sets[s], s == 0 ? &p.mapped : nullptr, s == 0 ? &p.shown : nullptr,
                             p.go[s], p.peak[s], p.resident[s], p.typing[s]);
      }
    }
    for (Peer& peer : peers) {
      failed += !bench.RunPeer(peer.empty, peer.emptyPainted, peer.emptyPeak);
      for (int s = 0; s < kSets; ++s) {
        failed += !bench.RunPeer(peer.sets[s], peer.painted[s], peer.peak[s]);
      }
    }
  }
  for (const Program& p : programs) {
    for (int s = 0; s < kSets; ++s) {
      if (p.go[s].empty()) throw std::runtime_error("no run finished for " + p.path);
    }
  }
  for (const Peer& peer : peers) {
    for (int s = 0; s < kSets; ++s) {
      if (peer.painted[s].empty() || peer.emptyPainted.empty()) {
        throw std::runtime_error(std::string("no run of ") + peer.font->name + " finished");
      }
    }
  }
  PrintTables(programs);
  PrintPeers(programs, peers);
  if (failed > 0) std::printf("%d runs timed out and were left out\n", failed);
  if (bench.typingFailed > 0) {
    std::printf("in %d runs the character typed never showed\n", bench.typingFailed);
  }
}

constexpr const char* kUsage =
    "usage: cubegen-window-bench [--app PATH]... [--wine EXE]... [--runs N]\n"
    "                            [--wine-prefix PREFIX] [--wine-probe PROBE]\n"
    "                            [--scite EDITOR]\n"
    "       cubegen-window-bench --soak [--app PATH] [--presses P] [--save-every K]\n"
    "                            [--warm-up W] [--runs N]\n";

// Returns the exit status; throws what the measuring throws.
int Main(int argc, char** argv) {
  std::vector<std::pair<std::string, bool>> apps;  // path, under Wine
  std::string prefix;
  std::string probe;
  std::string peerEditor;
  int runs = 0;
  bool soak = false;
  SoakOptions soakOptions;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    int* number = arg == "--runs"         ? &runs
                  : arg == "--presses"    ? &soakOptions.presses
                  : arg == "--save-every" ? &soakOptions.saveEvery
                  : arg == "--warm-up"    ? &soakOptions.warmUp
                                          : nullptr;
    if (arg == "--soak") {
      soak = true;
    } else if ((arg == "--app" || arg == "--wine") && i + 1 < argc) {
      apps.emplace_back(fs::absolute(argv[++i]), arg == "--wine");
    } else if (arg == "--wine-prefix" && i + 1 < argc) {
      prefix = fs::absolute(argv[++i]);
    } else if (arg == "--scite" && i + 1 < argc) {
      peerEditor = argv[++i];
    } else if (arg == "--wine-probe" && i + 1 < argc) {
      probe = fs::absolute(argv[++i]);
    } else if (number != nullptr && i + 1 < argc) {
      *number = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (soak && (apps.size() > 1 || (apps.size() == 1 && apps[0].second))) {
    std::fputs("cubegen-window-bench: the soak runs one Linux program (--app)\n", stderr);
    return 2;
  }
  if (apps.empty()) {
    apps.emplace_back(fs::read_symlink("/proc/self/exe").parent_path() / "cubegen", false);
  }
  const ScratchFolder tmp;
  if (soak) {
    soakOptions.runs = runs == 0 ? soakOptions.runs : runs;
    // The line fitted after warm-up needs two points, and the first two
    // presses record the looks.
    soakOptions.presses = std::max(soakOptions.presses, 3);
    soakOptions.warmUp = std::min(soakOptions.warmUp, soakOptions.presses - 1);
    Soak(apps[0].first, soakOptions, tmp.Path());
    return 0;
  }
  const auto wine = std::ranges::find_if(apps, [](const auto& a) { return a.second; });
  if (wine != apps.end()) {
    const fs::path bin = fs::path(wine->first).parent_path();
    if (prefix.empty()) prefix = bin.parent_path() / "wine-gui";
    if (probe.empty()) probe = bin / "cubegen-wine-probe.exe";
  }
  Measure(apps, prefix, probe, peerEditor, runs == 0 ? 10 : runs, tmp.Path());
  return 0;
}

}  // namespace
}  // namespace cubegen::bench

int main(int argc, char** argv) {
  try {
    return cubegen::bench::Main(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cubegen-window-bench: %s\n", e.what());
    return 1;
  }
}
