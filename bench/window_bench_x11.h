#pragma once
// A private X server (Xvfb) for the window benchmark and what the benchmark
// does on it: start the program, see its window mapped, read back pixels and
// click with the X test extension, as a user's mouse would.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace cubegen::bench {

using Clock = std::chrono::steady_clock;

/// A rectangle in a window's client coordinates.
struct Rect {
  int left, top, width, height;
};

/// The pixels of one rectangle, row by row.
using Pixels = std::vector<std::uint32_t>;

class XServer {
 public:
  /// Starts Xvfb on a free display and connects to it. Throws
  /// std::runtime_error when Xvfb cannot be started or reached.
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  /// The display name, as DISPLAY wants it (":N").
  const std::string& Display() const { return display_; }

  /// Waits until a top-level window captioned `caption` is mapped and returns
  /// it with the time it was seen; 0 when `limit` passes first.
  unsigned long WaitForMap(const std::string& caption, Clock::duration limit,
                           Clock::time_point* at);

  /// The pixels of `r` in `window`; empty when the window is gone.
  Pixels Grab(unsigned long window, Rect r);

  /// Presses and releases the first mouse button at client point (x, y).
  void Click(unsigned long window, int x, int y);

  /// Moves the pointer to the screen's top-left corner, off every window.
  void ParkPointer();

  /// Gives `window` the keyboard focus. No window manager runs on this
  /// server, so nothing else would.
  void Focus(unsigned long window);

  /// Presses and releases the key of `keysym` (an X KeySym), with Shift
  /// held when the keyboard's map puts it there.
  void Key(unsigned long keysym);

  /// Types `text`, letters, digits and the punctuation of a path, one key
  /// at a time.
  void Type(const std::string& text);

  /// Waits until `window` is no longer shown (unmapped or destroyed); false
  /// when `limit` passes first.
  bool WaitGone(unsigned long window, Clock::duration limit);

 private:
  pid_t xvfb_ = -1;
  std::string display_;
  void* dpy_ = nullptr;  // Display*, kept out of this header
};

/// Starts `program` with no arguments on `display`, its current directory
/// `cwd` and HOME `home`. Throws std::runtime_error when fork fails.
pid_t Launch(const std::string& program, const std::string& display, const std::string& cwd,
             const std::string& home);

/// As above, for the command line `argv` (the program first) with the
/// variables `env` ("NAME=value") added to the environment.
pid_t Launch(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& display, const std::string& cwd, const std::string& home);

/// Ends a process started by Launch and reaps it.
void Stop(pid_t pid);

/// A figure in KiB from a running process's /proc status, named by its
/// field ("VmHWM", the peak resident set size; "VmRSS"; "RssAnon"); -1 when
/// it cannot be read.
long StatusKiB(pid_t pid, const std::string& field);

}  // namespace cubegen::bench
