#pragma once
// A private X server (Xvfb) for the window benchmark and what the benchmark
// does on it: start the program, see its window mapped, read back pixels and
// click and type with the X test extension, as a user's mouse and keyboard
// would.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/fit_on_screen.h"

namespace cubegen::bench {

using Clock = std::chrono::steady_clock;

/// A rectangle in a window's client coordinates.
using Rect = ScreenRect;

/// Rectangles read together, as one picture.
using Area = std::vector<Rect>;

/// The pixels of an area, rectangle after rectangle, each row by row.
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

  /// The pixels of `area` in `window`; empty when the window is gone.
  Pixels Grab(unsigned long window, const Area& area);

  /// Polls `area` until it holds `want`; the time of the first grab that
  /// matched goes to `at`. False when `limit` passes first.
  bool WaitFor(unsigned long window, const Area& area, const Pixels& want, Clock::duration limit,
               Clock::time_point* at);

  /// Polls `area` until it no longer holds `before`. Throws
  /// std::runtime_error saying `what` when `limit` passes first.
  void WaitForChange(unsigned long window, const Area& area, const Pixels& before,
                     Clock::duration limit, const std::string& what);

  /// `area` once it has stopped changing (three equal grabs in a row, 300 ms
  /// apart). Throws std::runtime_error when it is still changing after a
  /// minute.
  Pixels Settle(unsigned long window, const Area& area);

  /// Presses and releases the first mouse button in the middle of `r`.
  void Click(unsigned long window, Rect r);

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

/// A program started on the server's display, ended and reaped when the
/// object goes unless End did so before.
class Process {
 public:
  /// Starts the command line `argv` (the program first) on `display`, its
  /// current directory `cwd` and HOME `home`, with the variables `env`
  /// ("NAME=value") added to the environment. Throws std::runtime_error
  /// when fork fails.
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          const std::string& display, const std::string& cwd, const std::string& home);
  ~Process() { End(); }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return pid_; }

  /// A figure in KiB from the running process's /proc status, named by its
  /// field ("VmHWM", the peak resident set size; "VmRSS"; "RssAnon"); -1
  /// when it cannot be read.
  long StatusKiB(const std::string& field) const;

  /// Ends the process (SIGTERM, then SIGKILL after 5 s) and reaps it, once.
  void End();

 private:
  pid_t pid_;
  bool ended_ = false;
};

}  // namespace cubegen::bench
