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
// The soak is a mode of cubegen-window-bench (--soak), with its own options.

#include <X11/keysym.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/template_sets.h"
#include "bench/window_bench.h"

namespace cubegen::bench {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr const char* kDialogCaption = "Save As";
// Memo1 and Memo2, which both show the script's 4.s once Go has run.
const Area kMemos{kMemo1Text, kMemo2.bounds};
// The two first lines of 4.s, taken in turn.
constexpr const char* kMarks[] = {"# soak press, even\r\n", "# soak press, odd\r\n"};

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

class SoakRun {
 public:
  SoakRun(XServer& x, const std::string& app, std::string dir, const SoakOptions& options)
      : x_(x), dir_(std::move(dir)), home_(MakeHome(dir_)), options_(options) {
    WriteTypicalSet(dir_);
    body_ = ReadFile(dir_ + "/4.s");
    program_ = dir_ + "/cubegen";
    fs::copy_file(app, program_, fs::copy_options::overwrite_existing);
    saved_ = dir_ + "/saved.s";
  }

  // Runs the program through every press; the memory after each.
  std::vector<Sample> Run() {
    x_.ParkPointer();
    Process program({program_}, {}, x_.Display(), dir_, home_);
    Clock::time_point at;
    const std::string caption(kForm1.caption);
    window_ = x_.WaitForMap(caption, seconds(20), &at);
    if (window_ == 0) throw std::runtime_error("no window captioned " + caption + " appeared");
    // The first two presses also record how each mark looks once painted.
    const Pixels shown = x_.Settle(window_, kMemos);
    looks_[0] = Press(0, &shown);
    looks_[1] = Press(1, &looks_[0]);
    if (looks_[0] == looks_[1]) throw std::runtime_error("the two marks look alike");
    std::vector<Sample> samples;
    for (int press = 1; press <= options_.presses; ++press) {
      if (press > 2) Go((press - 1) % 2);
      if (press % options_.saveEvery == 0) Save(press == options_.saveEvery);
      // A moment for what the press left to do after painting.
      std::this_thread::sleep_for(milliseconds(10));
      samples.push_back({program.StatusKiB("VmRSS"), program.StatusKiB("RssAnon")});
      if (samples.back().rss < 0) throw std::runtime_error("the program ended");
    }
    return samples;
  }

 private:
  // A press of Go with mark `m` while the memos look like `before`, waited
  // out until they change and settle; how they look then.
  Pixels Press(int m, const Pixels* before) {
    WriteFile(dir_ + "/4.s", kMarks[m] + body_);
    x_.Click(window_, kGo.bounds);
    x_.WaitForChange(window_, kMemos, *before, seconds(30), "Go changed nothing");
    return x_.Settle(window_, kMemos);
  }

  // A press of Go with mark `m`, waited out until its script is painted.
  void Go(int m) {
    WriteFile(dir_ + "/4.s", kMarks[m] + body_);
    x_.Click(window_, kGo.bounds);
    Clock::time_point at;
    if (!x_.WaitFor(window_, kMemos, looks_[m], seconds(30), &at)) {
      throw std::runtime_error("Go's script was never painted");
    }
  }

  // A press of Save, the dialog answered, waited out until the file is replaced.
  void Save(bool first) {
    const ino_t before = Inode(saved_);
    x_.ParkPointer();
    x_.Click(window_, kSave.bounds);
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
  std::string home_;
  const SoakOptions& options_;
  std::string body_;  // 4.s of the typical set, after the mark
  std::string program_;
  std::string saved_;
  unsigned long window_ = 0;
  Pixels looks_[2];
};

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

void PrintHeader(const SoakOptions& o) {
  std::printf(
      "%-8s %10s %10s %8s %10s %8s %8s  (KiB)\n", "", ("press " + std::to_string(o.warmUp)).c_str(),
      ("press " + std::to_string(o.presses)).c_str(), "growth", "per 100", "noise", "spread");
}

}  // namespace

void Soak(const std::string& app, const SoakOptions& o, const std::string& tmp) {
  XServer x;
  std::printf("program %s on Xvfb %s\n%d presses of Go, Save every %d, warm-up %d, %d runs\n",
              app.c_str(), x.Display().c_str(), o.presses, o.saveEvery, o.warmUp, o.runs);
  std::vector<Figures> rss, anon;
  for (int r = 0; r < o.runs; ++r) {
    SoakRun run(x, app, tmp + "/run" + std::to_string(r), o);
    const auto start = Clock::now();
    const std::vector<Sample> samples = run.Run();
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
}

}  // namespace cubegen::bench
