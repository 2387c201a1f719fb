#pragma once
// What the window benchmark's two modes share: the places of the window's
// controls, taken from its form, a scratch folder, and the median.

#include <algorithm>
#include <string>
#include <vector>

#include "app/form1.h"
#include "bench/window_bench_x11.h"

namespace cubegen::bench {

/// The smallest rectangle holding both `a` and `b`.
constexpr Rect Union(Rect a, Rect b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.width, b.x + b.width) - left,
          std::max(a.y + a.height, b.y + b.height) - top};
}

/// Both buttons and what lies between them.
inline constexpr Rect kButtons = Union(kGo.bounds, kSave.bounds);

/// Memo1's text: inside its frame and scroll bars, and right of where a caret
/// at the start of a line blinks.
inline constexpr Rect kMemo1Text{kMemo1.bounds.x + 8, kMemo1.bounds.y + 4, kMemo1.bounds.width - 33,
                                 kMemo1.bounds.height - 33};

/// A folder of the benchmark's own under /tmp, removed with all it holds
/// when the object goes.
class ScratchFolder {
 public:
  /// Throws std::runtime_error naming the folder and the system's reason
  /// when it cannot be made.
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

/// Makes `dir` (parents included) and a HOME in it, private to the user as
/// XDG_RUNTIME_DIR, which the program is given the same, must be; returns
/// the HOME's path. Throws std::filesystem::filesystem_error.
std::string MakeHome(const std::string& dir);

/// The middle value, or the mean of the two middle ones; NaN when there is
/// none.
double Median(std::vector<double> values);

/// How the soak presses Go and Save.
struct SoakOptions {
  int presses = 300;
  int saveEvery = 25;
  int warmUp = 50;
  int runs = 3;
};

/// Runs `app` through the soak `runs` times in folders under `tmp` and
/// prints each run's memory figures, then their medians. Throws
/// std::runtime_error when a run cannot be carried through.
void Soak(const std::string& app, const SoakOptions& options, const std::string& tmp);

}  // namespace cubegen::bench
