// The window as a user meets it, measured from outside on the private X
// server (Xvfb, no window manager) that bench/window_bench.sh starts. Each
// run starts a fresh copy of the program on one template set (a typical one;
// 100,000, 1,000,000 and 5,400,000 lines; a first line of 1 MiB or 16 MiB):
// - Go, from the click to the script painted in Memo1;
// - during Go, the longest wait for a repaint of a part of the window that
//   was uncovered, and for the answer to a window manager's ping (both every
//   50 ms); after the paint, how long a ping waits for its answer;
// - the processor time the idle window spends with the caret on line 1 over
//   --idle seconds (typical set and long first lines), then a character typed
//   there, to its line painted anew;
// - peak memory (the maximum resident set /usr/bin/time reports).
// "Painted" means the server's pixels equal those of the settled window,
// recorded once per program and set before the timed runs.
//
// Several programs (--app, and --wine for a Windows build under Wine) are
// measured side by side: each round runs every program on every set, so that
// a busy spell of the machine falls on all alike, and the tables set each
// program's medians beside the first one's. --scite runs SciTE in the same
// rounds on the script each set gives, with its own font and a fixed-width
// one; its Go is its cost of opening the script, from exec to its text
// painted, less the same on an empty file.
//
// --soak P runs the first program on the typical set only and, after the
// measures above, presses Go P more times, each after a character typed in
// Memo1 (so that every Go paints), with a Save through the dialog every
// --save-every presses, reading VmRSS and RssAnon (the heap) after each:
// what still grows after --warm-up presses is kept for every press.
//
// --start LOOK PROGRAM [ARG]... starts the window and ends it once painted
// (the first time recording how it looks in LOOK), for hyperfine to time.
//
// Usage: cubegen-window-bench --sets DIR [--app PATH]... [--wine EXE]...
//            [--scite EDITOR] [--runs N] [--idle S] [--wine-probe PROBE]
//            [--soak PRESSES] [--save-every K] [--warm-up W]
//        cubegen-window-bench --start LOOK PROGRAM [ARG]...
//   DIR is made for the sets; PATH defaults to the cubegen beside this
//   program; N to 10 (3 with --soak), S to 2, K to 25, W to 50; PROBE to
//   cubegen-wine-probe.exe beside EXE. Wine runs with the environment given,
//   in which bench/window_bench.sh names a prefix for window programs, keeps
//   its server up and sets what every Wine program here runs with.

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/form1.h"
#include "bench/template_sets.h"
#include "generator/cube_model.h"

namespace cubegen::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::seconds;
using Area = std::vector<ScreenRect>;  // rectangles read together, in a window's coordinates
using Pixels = std::string;            // an area's pixels, as the server hands them out
constexpr Clock::time_point kNever{};

// Memo1's text inside its frame and scroll bars, right of where a caret at a
// line's start blinks; the bare form below Memo2; SciTE's text right of its
// caret, below its tabs, in the 640 by 480 window its options give it, which
// keeps no session and has no tool or status bar to move the text.
constexpr ScreenRect kMemo1Text{kMemo1.bounds.x + 8, kMemo1.bounds.y + 4, kMemo1.bounds.width - 33,
                                kMemo1.bounds.height - 33};
constexpr ScreenRect kBare{kMemo2.bounds.x + 10, 140, 160, 160};
const Area kPeerText{{40, 70, 400, 200}};
const std::vector<std::string> kPeerOptions = {
    "-caret.period=0",     "-save.session=0",      "-save.recent=0",   "-check.if.already.open=0",
    "-toolbar.visible=0",  "-statusbar.visible=0", "-position.left=0", "-position.top=0",
    "-position.width=640", "-position.height=480"};
const char* const kPeerFonts[][2] = {{"SciTE", nullptr},
                                     {"SciTE fixed-width", "-font.base=font:Monospace,size:10"}};

// A 4.s bringing the script to about `lines` lines (of about 50 bytes, or 25
// when `narrow`, which keeps 5.4 million under the memo's capacity), or a 1.s
// of one line of `longLine` bytes, in the typical set; `idle`: the idle window
// is measured.
struct Set {
  const char* name;
  int lines, longLine;
  bool idle, narrow;
};
constexpr Set kSets[] = {
    {"typical", 0, 0, true, false},         {"100k", 100000, 0, false, false},
    {"1M", 1000000, 0, false, false},       {"5.4M", 5400000, 0, false, true},
    {"1MiB-line", 0, 1 << 20, true, false}, {"16MiB-line", 0, 16 << 20, true, false}};
constexpr int kEmpty = std::size(kSets);  // SciTE's set of an empty file
enum Measure { kGoTime, kRepaintWait, kPingWait, kAnswer, kIdle, kTyping, kPeak, kRss, kAnon };
const char* const kMeasures[] = {"Go (SciTE: opening), ms",
                                 "longest wait for a repaint during Go, ms",
                                 "longest ping during Go, ms",
                                 "ping after the paint, ms",
                                 "idle processor time, ms",
                                 "typing on line 1, ms",
                                 "peak memory, MiB"};
using Figures = std::map<std::pair<int, int>, std::vector<double>>;  // by measure and set

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  if (!(std::ofstream(path, std::ios::binary) << bytes))
    throw std::runtime_error("cannot write " + path);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? NAN : (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2;
}

// The X server: windows as they map, answers to pings, pixels, mouse and keys.
::Display* dpy;
Window root, cover;
std::vector<Window> mapped;
std::map<long, Clock::time_point> answers;  // when each ping was answered

void Connect() {
  if ((dpy = XOpenDisplay(nullptr)) == nullptr) throw std::runtime_error("cannot open DISPLAY");
  // A window that vanishes between two requests raises an error that would
  // end the program; the calls that care check their results instead.
  XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  // Map notices, and the answers to pings, which go to the root window.
  XSelectInput(dpy, root = DefaultRootWindow(dpy), SubstructureNotifyMask | StructureNotifyMask);
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = 0xff00ff;  // magenta, which no window here shows
  cover = XCreateWindow(dpy, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput, nullptr,
                        CWOverrideRedirect | CWBackPixel, &a);
}

void Pump() {
  for (XEvent e; XPending(dpy) > 0;) {
    XNextEvent(dpy, &e);
    if (e.type == MapNotify) mapped.push_back(e.xmap.window);
    // Other clients' requests to a window manager come to the root too.
    if (e.type == ClientMessage &&
        e.xclient.message_type == XInternAtom(dpy, "WM_PROTOCOLS", False) &&
        e.xclient.data.l[0] == static_cast<long>(XInternAtom(dpy, "_NET_WM_PING", False))) {
      answers.emplace(e.xclient.data.l[1], Clock::now());
    }
  }
}

// The top-level window captioned `caption` once mapped; 0 after a minute.
Window WaitForMap(const std::string& caption) {
  for (const auto end = Clock::now() + seconds(60); Clock::now() < end; Sleep(1)) {
    Pump();
    for (const Window w : mapped) {
      char* name = nullptr;
      const bool found = XFetchName(dpy, w, &name) && caption == name;
      XFree(name);
      if (found) return w;
    }
  }
  return 0;
}

// The process that owns `w`, as the window says (Qt, GTK and Wine all do),
// whatever launched it (env, wine, /usr/bin/time).
pid_t OwnerOf(Window w) {
  Atom type;
  int format;
  unsigned long count, left;
  unsigned char* data = nullptr;
  XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                     &type, &format, &count, &left, &data);
  const pid_t pid = count == 1 ? static_cast<pid_t>(*reinterpret_cast<long*>(data)) : 0;
  XFree(data);
  if (pid == 0) throw std::runtime_error("the window does not say its process");
  return pid;
}

// The pixels of `area` in `w`; empty when the window is gone.
Pixels Grab(Window w, const Area& area) {
  Pixels pixels;
  for (const ScreenRect& r : area) {
    XImage* image = XGetImage(dpy, w, r.x, r.y, r.width, r.height, AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    pixels.append(image->data, static_cast<std::size_t>(image->bytes_per_line) * r.height);
    XDestroyImage(image);
  }
  return pixels;
}

// Polls `area` until it holds `pixels` (`equal`) or something else (not); the
// time of the grab that saw it, or kNever after `limit`.
Clock::time_point Poll(Window w, const Area& area, const Pixels& pixels, bool equal,
                       Clock::duration limit = seconds(120)) {
  for (const auto end = Clock::now() + limit; Clock::now() < end; Sleep(1)) {
    const auto at = Clock::now();
    if ((Grab(w, area) == pixels) == equal) return at;
  }
  return kNever;
}

// `area` once it has stopped changing: three equal grabs 300 ms apart.
Pixels Settle(Window w, const Area& area) {
  Pixels last = Grab(w, area), now;
  for (int same = 0, i = 0; same < 3; ++i, last = now) {
    if (i == 400) throw std::runtime_error("the window never settled");
    Sleep(300);
    same = !(now = Grab(w, area)).empty() && now == last ? same + 1 : 0;
  }
  return last;
}

// Moves the pointer to the middle of `r` in `w` (off every window when `w` is
// 0) and, with `click`, presses and releases the first button there.
void Point(Window w, ScreenRect r, bool click) {
  int x = 0, y = 0;
  Window child;
  if (w != 0)
    XTranslateCoordinates(dpy, w, root, r.x + r.width / 2, r.y + r.height / 2, &x, &y, &child);
  XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
  if (click) XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
  if (click) XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
  XSync(dpy, False);
}

// Gives `w` the keyboard focus (no window manager would) and types `text` (a
// Latin-1 character is its own KeySym; '\r' is Return) a key at a time.
void Type(Window w, const std::string& text) {
  XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
  for (const char c : text) {
    const KeySym sym = c == '\r' ? XK_Return : static_cast<unsigned char>(c);
    const KeyCode code = XKeysymToKeycode(dpy, sym), shift = XKeysymToKeycode(dpy, XK_Shift_L);
    const bool shifted = XkbKeycodeToKeysym(dpy, code, 0, 0) != sym;
    if (shifted) XTestFakeKeyEvent(dpy, shift, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(dpy, shift, False, CurrentTime);
    XSync(dpy, False);
    Sleep(2);
  }
}

// Lays a window of its own colour over `r` of `w` and takes it away, leaving
// `r` for `w` to repaint.
void Uncover(Window w, ScreenRect r) {
  int x, y;
  Window child;
  XTranslateCoordinates(dpy, w, root, r.x, r.y, &x, &y, &child);
  XMoveResizeWindow(dpy, cover, x, y, r.width, r.height);
  XMapRaised(dpy, cover);
  XUnmapWindow(dpy, cover);
  XSync(dpy, False);
}

// Sends `w` ping `n`, as a window manager asks whether a window still answers.
void Ping(Window w, long n) {
  XEvent e{};
  e.xclient = {ClientMessage, 0, False, dpy, w, XInternAtom(dpy, "WM_PROTOCOLS", False), 32, {}};
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "_NET_WM_PING", False));
  e.xclient.data.l[1] = n;
  e.xclient.data.l[2] = static_cast<long>(w);
  XSendEvent(dpy, w, False, NoEventMask, &e);
  XFlush(dpy);
}

// `area` settled in a window that has answered two pings since: a window
// busy in a long paint also stops changing, and would look settled on what
// it showed before.
Pixels SettleAnswered(Window w, const Area& area) {
  for (long n = 1'000'000;;) {
    const Pixels look = Settle(w, area);
    for (int twice = 0; twice < 2; ++twice, ++n, Sleep(50)) {
      Ping(w, n);
      for (const auto end = Clock::now() + seconds(120); Pump(), !answers.contains(n); Sleep(1)) {
        if (Clock::now() > end) throw std::runtime_error("the window stopped answering");
      }
    }
    answers.clear();
    if (Grab(w, area) == look) return look;
  }
}

// Starts `argv` in a process group of its own, with HOME (and
// XDG_RUNTIME_DIR) `dir`/home, so that no setting of the user's counts.
pid_t Start(const std::vector<std::string>& argv, const std::string& dir) {
  std::vector<char*> args;  // made before fork: the child only execs
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::string home = dir + "/home";
  const pid_t pid = fork();
  if (pid == 0 && setpgid(0, 0) == 0 && dup2(open("/dev/null", O_WRONLY), 1) == 1 &&
      setenv("HOME", home.c_str(), 1) == 0 && setenv("XDG_RUNTIME_DIR", home.c_str(), 1) == 0 &&
      setenv("QT_QPA_PLATFORM", "xcb", 1) == 0) {
    execvp(args[0], args.data());
  }
  if (pid <= 0) pid == 0 ? _exit(127) : throw std::runtime_error("fork failed");
  return pid;
}

// Ends `owner` (SIGTERM; after 5 s SIGKILL to all `pid` started), the
// process of the window `pid` started (0 when none showed), and reaps `pid`.
void End(pid_t pid, pid_t owner) {
  kill(owner != 0 ? owner : -pid, SIGTERM);
  for (int i = 0; waitpid(pid, nullptr, WNOHANG) == 0; ++i, Sleep(1)) {
    if (i == 5000) kill(-pid, SIGKILL);
  }
  mapped.clear();
}

// A line of the process's /proc status or stat, after `field`.
double Proc(pid_t pid, const char* file, const std::string& field) {
  const std::string text = ReadFile("/proc/" + std::to_string(pid) + "/" + file);
  if (text.find(field) == std::string::npos) throw std::runtime_error("the program ended");
  return std::atof(text.c_str() + text.find(field) + field.size());
}

// What process `pid` has used of the processor, all its threads, in ms: the
// 14th and 15th fields of its stat, after "(name)".
double CpuMs(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  unsigned long user = 0, system = 0;
  std::sscanf(stat.c_str() + stat.rfind(')') + 1, " %*c%*s%*s%*s%*s%*s%*s%*s%*s%*s%*s%lu%lu", &user,
              &system);
  return static_cast<double>(user + system) * 1000 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Writes the script of the templates in `dir` to `dir`/script.txt with the
// command beside this program; the number of its lines.
int SaveScript(const std::string& dir) {
  const std::string cli = fs::read_symlink("/proc/self/exe").parent_path() / "cubegen-cli";
  if (std::system((cli + " -t '" + dir + "' -o '" + dir + "/script.txt'").c_str()) != 0) {
    throw std::runtime_error("cubegen-cli failed on " + dir);
  }
  const std::string script = ReadFile(dir + "/script.txt");
  return static_cast<int>(std::count(script.begin(), script.end(), '\n'));
}

// Writes set `s` into `dir`; the number of lines of its script.
int WriteSet(const Set& s, const std::string& dir) {
  fs::create_directories(dir);
  WriteTypicalSet(dir);
  std::string text;
  while (text.size() < static_cast<std::size_t>(s.longLine))
    text += "c1_part = turn(c1_axis, 0.125, 42); ";
  if (s.longLine != 0) WriteFile(dir + "/1.s", text.substr(0, s.longLine) + "\r\n");
  text.clear();
  if (s.lines == 0) return SaveScript(dir);
  // The script holds a copy of 4.s per cube beside what the other templates
  // give; one line in four names cube 1.
  WriteFile(dir + "/4.s", "");
  const int count = (s.lines - SaveScript(dir) + kCubeCount / 2) / kCubeCount;
  for (int i = 0; i < count; ++i) {
    char line[96];
    const char* format = s.narrow
                             ? (i % 4 ? "  p%06d.o = %7.1f;\r\n" : "  c1_s%06d = spin(c1_a);\r\n")
                             : (i % 4 ? "  part%05d.offset = %8.3f * unit; # shared\r\n"
                                      : "  c1_step%05d = spin(c1_axis, %5d); # per cube\r\n");
    if (i % 4 == 0) std::snprintf(line, 96, format, i, i % 360);
    if (i % 4 != 0) std::snprintf(line, 96, format, i, i * 0.5);
    text += line;
  }
  WriteFile(dir + "/4.s", text);
  return SaveScript(dir);
}

// One program on one set, or SciTE on one script.
struct Case {
  std::vector<std::string> argv;
  std::string caption = std::string(kForm1.caption);
  int dx = 0, dy = 0;   // the client area's corner in the X window (Wine draws a frame)
  Pixels shown, after;  // Memo2 and the buttons (SciTE: its text) once shown; Memo1 after Go

  bool Peer() const { return caption != kForm1.caption; }
  ScreenRect At(ScreenRect r) const { return {r.x + dx, r.y + dy, r.width, r.height}; }
  Area Shown() const {
    return Peer() ? kPeerText : Area{At(kMemo2.bounds), At(kGo.bounds), At(kSave.bounds)};
  }
  Area Text() const { return {At(kMemo1Text)}; }
};

// Records how case `c` looks once shown and once Go has finished; `probe`:
// it runs under Wine, whose probe tells where in its frame the client area is.
void Calibrate(Case& c, const std::string& probe, const std::string& dir) {
  Point(0, {}, false);
  const pid_t pid = Start(c.argv, dir);
  const Window w = WaitForMap(c.caption);
  if (w == 0) throw std::runtime_error("no window captioned " + c.caption + " appeared");
  FILE* out = probe.empty() ? nullptr : popen(("wine '" + probe + "' Form1").c_str(), "r");
  std::string report(8192, '\0');
  report.resize(out != nullptr ? fread(report.data(), 1, report.size(), out) : 0);
  if (out != nullptr) pclose(out);
  int wx, wy, cx, cy;
  const std::size_t at = std::min(report.find("\"window\""), report.size());
  if (std::sscanf(report.c_str() + at, "\"window\": [%d, %d, %*d, %*d], \"client\": [%d, %d", &wx,
                  &wy, &cx, &cy) == 4) {
    c.dx = cx - wx, c.dy = cy - wy;
  } else if (!probe.empty()) {
    throw std::runtime_error("the probe did not report the window: " + report);
  }
  c.shown = Settle(w, c.Shown());
  if (!c.Peer()) {
    const Pixels before = Grab(w, c.Text());
    Point(w, c.At(kGo.bounds), true);
    // A long Go keeps the window from painting, which would look settled.
    if (Poll(w, c.Text(), before, false) == kNever) throw std::runtime_error("Go changed nothing");
    c.after = SettleAnswered(w, c.Text());
  }
  End(pid, OwnerOf(w));
}

struct Options {
  int idle = 2, presses = 0, saveEvery = 25, warmUp = 50;
};

// A row of the soak's figures for `m` (VmRSS or RssAnon), in KiB.
void SoakRow(Measure m, const std::vector<double>& row, const std::string& what) {
  std::printf("%-8s", m == kRss ? "VmRSS" : "RssAnon");
  for (const double v : row) std::printf(" %10.1f", v);
  std::printf("  %s\n", what.c_str());
}

// The soak's figures of a run for `m`, from the press that ends the warm-up
// on: where it starts and ends, the growth, the least-squares trend per 100
// presses and the standard deviation about it; printed and added to `f`.
void Summarise(Figures& f, Measure m, const std::vector<double>& y) {
  const double n = static_cast<double>(y.size()), mid = (n - 1) / 2;
  double mean = 0, sxy = 0, sxx = 0, squares = 0;
  for (const double v : y) mean += v / n;
  for (std::size_t i = 0; i < y.size(); ++i)
    sxy += (i - mid) * (y[i] - mean), sxx += (i - mid) * (i - mid);
  for (std::size_t i = 0; i < y.size(); ++i)
    squares += std::pow(y[i] - mean - sxy / sxx * (i - mid), 2);
  const std::vector<double> row = {y.front(), y.back(), y.back() - y.front(), sxy / sxx * 100,
                                   std::sqrt(squares / n)};
  SoakRow(m, row, "run " + std::to_string(f[{m, 0}].size() + 1));
  for (int i = 0; i < 5; ++i) f[{m, i}].push_back(row[i]);
}

// After Go's paint in window `w` of case `c` (process `owner`): the idle
// time, typing, and the soak's presses.
bool AfterGo(const Case& c, Window w, pid_t owner, int set, const Options& o,
             const std::string& dir, Figures& f) {
  // The caret in the middle of line 1's view, where a character goes in; the
  // text right of it moves on, and its blinking stays out of `line`.
  const ScreenRect caret{kMemo1Text.x + kMemo1Text.width / 2, kMemo1Text.y, 2, 8};
  const Area line{
      c.At({caret.x + 16, caret.y, kMemo1Text.x + kMemo1Text.width - caret.x - 16, 10})};
  XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
  Point(w, c.At(caret), true);
  const Pixels before = Settle(w, line);
  const double cpu = CpuMs(owner);
  if (kSets[set].idle && o.idle > 0)
    Sleep(o.idle * 1000), f[{kIdle, set}].push_back(CpuMs(owner) - cpu);
  const auto pressed = Clock::now();
  Type(w, "a");
  const auto typed = Poll(w, line, before, false, seconds(60));
  if (typed == kNever) return false;
  f[{kTyping, set}].push_back(Ms(typed - pressed));
  std::vector<double> rss, anon;
  const std::string saved = dir + "/saved.s";
  const auto inode = [&] {
    struct stat st {};
    return stat(saved.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  for (int press = 1; press <= o.presses; ++press) {
    // A character typed first, so that Go paints Memo1 anew.
    Point(w, c.At(caret), true);
    Type(w, "x");
    if (Poll(w, c.Text(), c.after, false, seconds(30)) == kNever) return false;
    Point(w, c.At(kGo.bounds), true);
    if (Poll(w, c.Text(), c.after, true, seconds(30)) == kNever) return false;
    if (press % o.saveEvery == 0) {
      // The first Save types the path; later ones take the one the dialog proposes.
      const ino_t old = inode();
      Point(w, c.At(kSave.bounds), true);
      const Window dialog = WaitForMap("Save As");
      if (dialog == 0) return false;
      Type(dialog, (press == o.saveEvery ? saved : "") + "\r");
      for (int i = 0; inode() == old || inode() == 0; ++i, Sleep(2)) {
        if (i == 10000) return false;
      }
      mapped = {w};
    }
    Sleep(10);  // a moment for what the press left to do after painting
    rss.push_back(Proc(owner, "status", "VmRSS:"));
    anon.push_back(Proc(owner, "status", "RssAnon:"));
  }
  if (o.presses > 0) {
    Summarise(f, kRss, {rss.begin() + o.warmUp - 1, rss.end()});
    Summarise(f, kAnon, {anon.begin() + o.warmUp - 1, anon.end()});
  }
  return true;
}

// One timed run of case `c` on set `set`, its figures added to `f`; false
// when a step timed out.
bool Run(const Case& c, int set, const Options& o, const std::string& dir, Figures& f) {
  const auto add = [&](Measure m, double value) { f[{m, set}].push_back(value); };
  std::vector<std::string> argv = {"/usr/bin/time", "-f", "%M", "-o", dir + "/peak"};
  argv.insert(argv.end(), c.argv.begin(), c.argv.end());
  Point(0, {}, false);
  const auto start = Clock::now();
  const pid_t pid = Start(argv, dir);
  const Window w = WaitForMap(c.caption);
  const auto shown = w != 0 ? Poll(w, c.Shown(), c.shown, true) : kNever;
  const pid_t owner = w != 0 ? OwnerOf(w) : 0;
  bool ok = shown != kNever;
  if (ok && c.Peer()) add(kGoTime, Ms(shown - start));
  if (ok && !c.Peer()) {
    // Go; every 50 ms the bare form uncovered and a ping sent, until Memo1
    // shows the script; then a ping at once.
    const Area text = c.Text(), bare{c.At(kBare)};
    const Pixels bareLook = Grab(w, bare);
    const auto click = Clock::now();
    Point(w, c.At(kGo.bounds), true);
    std::vector<Clock::time_point> pings;  // ping n sent at pings[n - 1]
    Clock::time_point painted = kNever, uncovered = kNever, next = click;
    double repaintWait = 0, pingWait = 0;
    for (auto now = click; ok && (painted == kNever || uncovered != kNever); now = Clock::now()) {
      Pump();
      if (painted == kNever && Grab(w, text) == c.after) {
        pings.push_back(painted = now);
        Ping(w, static_cast<long>(pings.size()));
      }
      if (uncovered != kNever && Grab(w, bare) == bareLook) {
        repaintWait = std::max(repaintWait, Ms(now - uncovered));
        uncovered = kNever;
        next = now + std::chrono::milliseconds(50);
      } else if (painted == kNever && uncovered == kNever && now >= next) {
        Uncover(w, c.At(kBare));
        pings.push_back(uncovered = Clock::now());
        Ping(w, static_cast<long>(pings.size()));
      }
      ok = now - click < seconds(120);
      Sleep(1);
    }
    for (std::size_t n = 1; ok && n <= pings.size(); ++n) {
      while (Pump(), ok && !answers.contains(n)) ok = Clock::now() - pings[n - 1] < seconds(120);
      const double wait = ok ? Ms(answers[n] - pings[n - 1]) : 0;
      if (pings[n - 1] == painted) add(kAnswer, wait);
      pingWait = std::max(pingWait, pings[n - 1] == painted ? 0 : wait);
    }
    answers.clear();
    if (ok)
      add(kGoTime, Ms(painted - click)), add(kRepaintWait, repaintWait), add(kPingWait, pingWait);
    ok = ok && AfterGo(c, w, owner, set, o, dir, f);
  }
  End(pid, owner);
  // The figure is time's last line, after a line saying the program was
  // ended by a signal when it was.
  const std::string peak = ReadFile(dir + "/peak");
  if (ok) add(kPeak, std::atof(peak.c_str() + peak.rfind('\n', peak.size() - 2) + 1) / 1024);
  return ok;
}

// --start: the window once, ended once painted; the exit status.
int StartOnce(const std::string& look, const std::vector<std::string>& argv) {
  Point(0, {}, false);
  const pid_t pid = Start(argv, fs::path(look).parent_path());
  const Window w = WaitForMap(std::string(kForm1.caption));
  // All of the window right of Memo1 and below it, where no caret blinks,
  // with room for a frame Wine draws.
  XWindowAttributes a{};
  XGetWindowAttributes(dpy, w, &a);
  const int right = kMemo1.bounds.x + kMemo1.bounds.width + 16;
  const int below = kMemo1.bounds.y + kMemo1.bounds.height + 16;
  const Area all{{right, 0, a.width - right, a.height}, {0, below, a.width, a.height - below}};
  if (w != 0 && !fs::exists(look)) WriteFile(look, Settle(w, all));
  const bool ok = w != 0 && Poll(w, all, ReadFile(look), true, seconds(60)) != kNever;
  End(pid, w != 0 ? OwnerOf(w) : 0);
  return ok ? 0 : 1;
}

// Each measure's medians, a row per set and a column per program (SciTE's
// opening less its median on an empty file), then each column's ratio to
// the first.
void Print(const std::vector<std::string>& columns, const std::vector<Figures>& f,
           const std::vector<std::string>& labels) {
  for (std::size_t c = 0; c < columns.size(); ++c) std::printf("[%zu] %s\n", c, columns[c].c_str());
  for (int m = 0; m < static_cast<int>(std::size(kMeasures)); ++m) {
    std::printf("\n%-34s", kMeasures[m]);
    for (std::size_t c = 0; c < columns.size(); ++c)
      std::printf(" %9s", ("[" + std::to_string(c) + "]").c_str());
    for (std::size_t c = 1; c < columns.size(); ++c)
      std::printf(" %9s", ("[" + std::to_string(c) + "]/[0]").c_str());
    for (std::size_t s = 0; s < labels.size(); ++s) {
      std::printf("\n%-34s", labels[s].c_str());
      std::vector<double> medians;
      for (const Figures& column : f) {
        const auto at = column.find({m, s}), empty = column.find({m, kEmpty});
        const double less = m == kGoTime && empty != column.end() ? Median(empty->second) : 0;
        medians.push_back(at == column.end() ? NAN : Median(at->second) - less);
        std::printf(" %9.1f", medians.back());
      }
      for (std::size_t c = 1; c < f.size(); ++c) std::printf(" %9.2f", medians[c] / medians[0]);
    }
    std::printf("\n");
  }
}

int Main(int argc, char** argv) {
  Connect();
  if (argc > 3 && argv[1] == std::string("--start"))
    return StartOnce(argv[2], {argv + 3, argv + argc});
  std::vector<std::pair<std::string, bool>> apps;  // path, under Wine
  std::string dir, probe, scite;
  Options o;
  int runs = 0;
  const std::map<std::string, std::string*> texts = {
      {"--sets", &dir}, {"--wine-probe", &probe}, {"--scite", &scite}};
  const std::map<std::string, int*> numbers = {{"--runs", &runs},
                                               {"--idle", &o.idle},
                                               {"--soak", &o.presses},
                                               {"--save-every", &o.saveEvery},
                                               {"--warm-up", &o.warmUp}};
  bool ok = argc % 2 == 1;
  for (int i = 1; ok && i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--app" || arg == "--wine")
      apps.emplace_back(fs::absolute(argv[i + 1]), arg == "--wine");
    if (texts.contains(arg)) *texts.at(arg) = argv[i + 1];
    if (numbers.contains(arg)) *numbers.at(arg) = std::atoi(argv[i + 1]);
    ok = arg == "--app" || arg == "--wine" || texts.contains(arg) || numbers.contains(arg);
  }
  if (!ok || dir.empty() || runs < 0 || o.saveEvery < 1 || o.warmUp < 1 ||
      (o.presses > 0 && (o.presses <= o.warmUp || apps.size() > 1))) {
    std::fputs(
        "usage: cubegen-window-bench --sets DIR [--app PATH]... [--wine EXE]... [--scite EDITOR]\n"
        "           [--runs N] [--idle S] [--wine-probe PROBE]\n"
        "           [--soak PRESSES] [--save-every K] [--warm-up W]  (PRESSES > W, one program)\n"
        "       cubegen-window-bench --start LOOK PROGRAM [ARG]...\n",
        stderr);
    return 2;
  }
  runs = runs > 0 ? runs : o.presses > 0 ? 3 : 10;
  dir = fs::absolute(dir);
  fs::create_directories(dir + "/home");
  fs::permissions(dir + "/home", fs::perms::owner_all);
  std::vector<std::string> labels;
  for (const Set& s : kSets) {
    if (o.presses > 0 && labels.size() == 1) break;  // the soak's set is the typical one
    labels.push_back(std::string(s.name) + " (" +
                     std::to_string(WriteSet(s, dir + "/set-" + s.name)) + " lines)");
  }
  if (apps.empty())
    apps.emplace_back(fs::read_symlink("/proc/self/exe").parent_path() / "cubegen", false);
  // A column per program, then per SciTE font; in each a case per set (and
  // SciTE's on an empty file last).
  std::vector<std::string> columns;
  std::vector<std::vector<Case>> cases;
  for (const auto& [path, wine] : apps) {
    const fs::path bin = fs::path(path).parent_path();
    columns.push_back(path + (wine ? " under Wine" : ""));
    cases.emplace_back(labels.size());
    for (std::size_t s = 0; s < labels.size(); ++s) {
      Case& c = cases.back()[s];
      std::string set = (wine ? "Z:" : "") + dir + "/set-" + kSets[s].name;
      if (wine) std::replace(set.begin(), set.end(), '/', '\\');
      c.argv = wine ? std::vector<std::string>{"wine", path, "-t", set}
                    : std::vector<std::string>{path, "-t", set};
      Calibrate(c,
                wine ? (probe.empty() ? bin / "cubegen-wine-probe.exe" : fs::absolute(probe)) : "",
                dir);
    }
  }
  fs::create_directories(dir + "/set-empty");
  WriteFile(dir + "/set-empty/script.txt", "");
  for (std::size_t font = 0; !scite.empty() && font < std::size(kPeerFonts); ++font) {
    columns.push_back(kPeerFonts[font][0]);
    cases.emplace_back();
    for (std::size_t s = 0; s <= labels.size(); ++s) {
      Case& c = cases.back().emplace_back();
      c.caption = "script.txt - SciTE";
      c.argv = {scite};
      c.argv.insert(c.argv.end(), kPeerOptions.begin(), kPeerOptions.end());
      if (kPeerFonts[font][1] != nullptr) c.argv.push_back(kPeerFonts[font][1]);
      c.argv.push_back(dir + "/set-" + (s < labels.size() ? kSets[s].name : "empty") +
                       "/script.txt");
      Calibrate(c, "", dir);
    }
  }
  std::printf("%d runs; %u processors\n", runs, std::thread::hardware_concurrency());
  if (o.presses > 0) {
    std::printf("soak of %d presses, Save every %d, in KiB: %s\n", o.presses, o.saveEvery,
                "after the warm-up, at the end, growth, trend per 100 presses, noise about it");
  }
  std::vector<Figures> figures(columns.size());
  int failed = 0;
  for (int r = 0; r < runs; ++r) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      for (std::size_t s = 0; s < cases[c].size(); ++s) {
        failed +=
            !Run(cases[c][s], s < labels.size() ? static_cast<int>(s) : kEmpty, o, dir, figures[c]);
      }
    }
  }
  for (const Measure m : {kRss, kAnon}) {
    std::vector<double> row;
    for (int i = 0; i < 5 && o.presses > 0; ++i) row.push_back(Median(figures[0][{m, i}]));
    if (o.presses > 0) SoakRow(m, row, "median of the runs");
  }
  Print(columns, figures, labels);
  if (failed > 0)
    std::printf("%d runs had a step time out; their figures from there are left out\n", failed);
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
