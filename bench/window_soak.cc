// The window over long use, measured from outside on a private X server: one
// copy of the real program pressed Go some hundreds of times, with a Save
// through the save dialog every so many presses, its memory read after each
// press. The first presses warm up what the program keeps for good (fonts,
// the editor's styles, the dialog's icons); memory that still grows after
// them is held for every press, a leak. Each run starts a fresh copy; the
// figures of each run are printed, then the medians over the runs.
//
// Memory is VmRSS, all the resident memory, and RssAnon, the part of it that
// is no file's pages: the heap, where anything kept from press to press lives.
//
// Go is seen to have finished when Memo1 and Memo2 show its script: 4.s
// begins with one of two comment lines, changed before each press, so every
// press paints something new. The first Save types the file's path into the
// dialog; every later one takes the path the dialog proposes again (the last
// one) with Enter, replacing the file, as a user saving again does.
//
// Usage: cubegen-window-soak [--app PATH] [--presses N] [--save-every K]
//                            [--warm-up W] [--runs R]
//   PATH defaults to the cubegen beside this program; N to 300, K to 25,
//   W to 50, R to 3.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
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
using std::chrono::seconds;

constexpr const char* kCaption = "Form1";
constexpr const char* kDialogCaption = "Save As";
// Client-area places of the window's controls, as its form lays them out.
constexpr Rect kGo{48, 376, 75, 25};
constexpr Rect kSave{160, 376, 75, 25};
// Inside Memo1's frame and scroll bars, right of where a caret at the start
// of a line blinks; and Memo2, which ends holding 4.s.
constexpr Rect kMemo1Text{32, 20, 360, 320};
constexpr Rect kMemo2{440, 24, 185, 89};
// The two first lines of 4.s, taken in turn.
constexpr const char* kMarks[] = {"# soak press, even\r\n", "# soak press, odd\r\n"};

struct Options {
  std::string app;
  int presses = 300;
  int saveEvery = 25;
  int warmUp = 50;
  int runs = 3;
};

// Memory after one press, in KiB.
struct Sample {
  long rss;
  long anon;
};

// What one run's samples say about one figure (VmRSS or RssAnon), in KiB.
struct Figures {
  double atWarmUp;  // after the last warm-up press
  double atEnd;     // after the last press
  double growth;    // atEnd - atWarmUp
  double slope;     // least-squares growth over the presses after warm-up, per 100 presses
  double noise;     // standard deviation of those samples about that line
  double spread;    // largest minus smallest of those samples
};

Figures Summarise(const std::vector<Sample>& samples, long Sample::*field, int warmUp) {
  Figures f{};
  f.atWarmUp = static_cast<double>(samples[warmUp - 1].*field);
  f.atEnd = static_cast<double>(samples.back().*field);
  f.growth = f.atEnd - f.atWarmUp;
  // Presses warmUp .. N (1-based), the warm-up's last one included as the start.
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  double lo = 1e300, hi = -1e300;
  for (std::size_t i = warmUp - 1; i < samples.size(); ++i) {
    const double x = static_cast<double>(i);
    const double y = static_cast<double>(samples[i].*field);
    n += 1;
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  const double intercept = (sy - slope * sx) / n;
  double squares = 0;
  for (std::size_t i = warmUp - 1; i < samples.size(); ++i) {
    const double r = static_cast<double>(samples[i].*field) - (intercept + slope * i);
    squares += r * r;
  }
  f.slope = slope * 100;
  f.noise = std::sqrt(squares / n);
  f.spread = hi - lo;
  return f;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// The file's inode, which each save changes (it renames a new file over the
// old); 0 when there is no file.
ino_t Inode(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class Soak {
 public:
  Soak(XServer& x, std::string dir, const Options& options)
      : x_(x), dir_(std::move(dir)), options_(options) {
    fs::create_directories(dir_ + "/home");
    ::chmod((dir_ + "/home").c_str(), 0700);
    WriteTypicalSet(dir_);
    body_ = ReadFile(dir_ + "/4.s");
    program_ = dir_ + "/cubegen";
    fs::copy_file(options.app, program_, fs::copy_options::overwrite_existing);
    saved_ = dir_ + "/saved.s";
  }

  // Runs the program through every press; the memory after each.
  std::vector<Sample> Run() {
    x_.ParkPointer();
    pid_ = Launch(program_, x_.Display(), dir_, dir_ + "/home");
    Clock::time_point at;
    window_ = x_.WaitForMap(kCaption, seconds(20), &at);
    if (window_ == 0) throw std::runtime_error("no window captioned Form1 appeared");
    std::vector<Sample> samples;
    try {
      // The first two presses also record how each mark looks once painted.
      const Pixels shown = Settle();
      looks_[0] = Press(0, &shown);
      looks_[1] = Press(1, &looks_[0]);
      if (looks_[0] == looks_[1]) throw std::runtime_error("the two marks look alike");
      for (int press = 1; press <= options_.presses; ++press) {
        if (press > 2) Go((press - 1) % 2);
        if (press % options_.saveEvery == 0) Save(press == options_.saveEvery);
        // A moment for what the press left to do after painting.
        std::this_thread::sleep_for(milliseconds(10));
        samples.push_back({StatusKiB(pid_, "VmRSS"), StatusKiB(pid_, "RssAnon")});
        if (samples.back().rss < 0) throw std::runtime_error("the program ended");
      }
    } catch (...) {
      Stop(pid_);
      throw;
    }
    Stop(pid_);
    return samples;
  }

 private:
  Pixels Grab() {
    Pixels all = x_.Grab(window_, kMemo1Text);
    const Pixels memo2 = x_.Grab(window_, kMemo2);
    all.insert(all.end(), memo2.begin(), memo2.end());
    return all;
  }

  // The memos once they have stopped changing (three equal grabs in a row).
  Pixels Settle() {
    Pixels last;
    int same = 0;
    const auto end = Clock::now() + seconds(60);
    while (same < 3) {
      if (Clock::now() > end) throw std::runtime_error("the window never settled");
      std::this_thread::sleep_for(milliseconds(200));
      Pixels now = Grab();
      same = (!now.empty() && now == last) ? same + 1 : 0;
      last = std::move(now);
    }
    return last;
  }

  void Click(Rect r) { x_.Click(window_, r.left + r.width / 2, r.top + r.height / 2); }

  // A press of Go with mark `m` while the memos look like `before`, waited
  // out until they change and settle; how they look then.
  Pixels Press(int m, const Pixels* before) {
    WriteFile(dir_ + "/4.s", kMarks[m] + body_);
    Click(kGo);
    const auto end = Clock::now() + seconds(30);
    while (Grab() == *before) {
      if (Clock::now() > end) throw std::runtime_error("Go changed nothing");
      std::this_thread::sleep_for(milliseconds(5));
    }
    return Settle();
  }

  // A press of Go with mark `m`, waited out until its script is painted.
  void Go(int m) {
    WriteFile(dir_ + "/4.s", kMarks[m] + body_);
    Click(kGo);
    const auto end = Clock::now() + seconds(30);
    while (Grab() != looks_[m]) {
      if (Clock::now() > end) throw std::runtime_error("Go's script was never painted");
      std::this_thread::sleep_for(milliseconds(2));
    }
  }

  // A press of Save, the dialog answered, waited out until the file is replaced.
  void Save(bool first) {
    const ino_t before = Inode(saved_);
    x_.ParkPointer();
    Click(kSave);
    Clock::time_point at;
    const unsigned long dialog = x_.WaitForMap(kDialogCaption, seconds(20), &at);
    if (dialog == 0) throw std::runtime_error("no save dialog appeared");
    // Its name field has the focus once the dialog has it; the dialog
    // proposes the last file again, so only the first Save types a path.
    x_.Focus(dialog);
    if (first) x_.Type(saved_);
    x_.Key(XK_Return);
    if (!x_.WaitGone(dialog, seconds(20))) throw std::runtime_error("the save dialog stayed");
    const auto end = Clock::now() + seconds(20);
    while (Inode(saved_) == before || Inode(saved_) == 0) {
      if (Clock::now() > end) throw std::runtime_error("Save wrote no file");
      std::this_thread::sleep_for(milliseconds(2));
    }
  }

  XServer& x_;
  std::string dir_;
  const Options& options_;
  std::string body_;  // 4.s of the typical set, after the mark
  std::string program_;
  std::string saved_;
  pid_t pid_ = -1;
  unsigned long window_ = 0;
  Pixels looks_[2];
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintFigures(const char* what, const std::vector<Figures>& runs) {
  const auto column = [&](double Figures::*field) {
    std::vector<double> values;
    for (const Figures& f : runs) values.push_back(f.*field);
    return Median(values);
  };
  std::printf("%-8s %10.0f %10.0f %8.0f %10.1f %8.1f %8.0f\n", what, column(&Figures::atWarmUp),
              column(&Figures::atEnd), column(&Figures::growth), column(&Figures::slope),
              column(&Figures::noise), column(&Figures::spread));
}

void PrintHeader(const Options& o) {
  std::printf("%-8s %10s %10s %8s %10s %8s %8s  (KiB)\n", "",
              ("press " + std::to_string(o.warmUp)).c_str(),
              ("press " + std::to_string(o.presses)).c_str(), "growth", "per 100", "noise",
              "spread");
}

int Main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    int* number = arg == "--presses"     ? &o.presses
                  : arg == "--save-every" ? &o.saveEvery
                  : arg == "--warm-up"    ? &o.warmUp
                  : arg == "--runs"       ? &o.runs
                                          : nullptr;
    if (arg == "--app" && i + 1 < argc) {
      o.app = argv[++i];
    } else if (number != nullptr && i + 1 < argc) {
      *number = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: cubegen-window-soak [--app PATH] [--presses N] [--save-every K] "
                   "[--warm-up W] [--runs R]\n");
      return 2;
    }
  }
  // The line fitted after warm-up needs two points, and the first two presses
  // record the looks.
  o.presses = std::max(o.presses, 3);
  o.warmUp = std::min(o.warmUp, o.presses - 1);
  if (o.app.empty()) o.app = fs::read_symlink("/proc/self/exe").parent_path() / "cubegen";
  char tmpl[] = "/tmp/cubegen-window-soak-XXXXXX";
  if (::mkdtemp(tmpl) == nullptr) {
    std::fprintf(stderr, "cubegen-window-soak: cannot make %s: %s\n", tmpl, std::strerror(errno));
    return 1;
  }
  const std::string tmp = tmpl;

  int status = 0;
  try {
    XServer x;
    std::printf("program %s on Xvfb %s\n%d presses of Go, Save every %d, warm-up %d, %d runs\n",
                o.app.c_str(), x.Display().c_str(), o.presses, o.saveEvery, o.warmUp, o.runs);
    std::vector<Figures> rss, anon;
    for (int r = 0; r < o.runs; ++r) {
      Soak soak(x, tmp + "/run" + std::to_string(r), o);
      const auto start = Clock::now();
      const std::vector<Sample> samples = soak.Run();
      const double secs = std::chrono::duration<double>(Clock::now() - start).count();
      std::printf("\nrun %d (%.0f s); VmRSS / RssAnon in KiB after press:\n", r + 1, secs);
      for (int press = o.saveEvery; press <= o.presses; press += o.saveEvery) {
        std::printf("  %4d: %7ld / %7ld%s", press, samples[press - 1].rss, samples[press - 1].anon,
                    (press / o.saveEvery) % 4 == 0 ? "\n" : "");
      }
      std::printf("\n");
      rss.push_back(Summarise(samples, &Sample::rss, o.warmUp));
      anon.push_back(Summarise(samples, &Sample::anon, o.warmUp));
      PrintHeader(o);
      PrintFigures("VmRSS", {rss.back()});
      PrintFigures("RssAnon", {anon.back()});
    }
    std::printf("\nmedians over %d runs\n", o.runs);
    PrintHeader(o);
    PrintFigures("VmRSS", rss);
    PrintFigures("RssAnon", anon);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cubegen-window-soak: %s\n", e.what());
    status = 1;
  }
  fs::remove_all(tmp);
  return status;
}

}  // namespace
}  // namespace cubegen::bench

int main(int argc, char** argv) { return cubegen::bench::Main(argc, argv); }
