/*
 * Runs a private Xvfb server and the program under test as child processes, then drives the
 * program's window through Xlib and XTEST and watches it by its pixels. The server comes first,
 * since its display string is what a process gets as DISPLAY. After that a caller finds the window
 * by its caption, sends it clicks and keys, and compares grabs of chosen rectangles to learn when
 * a picture appears, changes or stops changing. Waiting is done by polling against a deadline.
 * Running out of time gives false or 0 in some calls and an exception in others.
 */
#include "bench/window_bench_x11.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace cubegen::bench {

namespace {

::Display* Dpy(void* dpy) { return static_cast<::Display*>(dpy); }

// A window that vanishes between two requests raises BadWindow or BadMatch;
// Xlib's default handler would end the benchmark, so errors are ignored and
// the calls that care check their results instead.
int IgnoreXError(::Display*, XErrorEvent*) { return 0; }

// Reads the display number Xvfb writes to `fd` once it accepts clients.
std::string ReadDisplayNumber(int fd, pid_t xvfb) {
  std::string number;
  const auto end = Clock::now() + std::chrono::seconds(20);
  // The number may arrive in pieces, so reading goes on until the newline: "9" and then "9\n" give
  // ":99".
  while (number.empty() || number.back() != '\n') {
    pollfd p{fd, POLLIN, 0};
    if (Clock::now() > end || waitpid(xvfb, nullptr, WNOHANG) == xvfb) {
      throw std::runtime_error("Xvfb did not start");
    }
    // The short timeout brings the loop back to check the deadline and whether Xvfb has exited.
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[16];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) throw std::runtime_error("Xvfb did not report its display");
    number.append(buf, static_cast<std::size_t>(n));
  }
  number.pop_back();
  return ":" + number;
}

std::string WindowName(::Display* dpy, Window w) {
  char* name = nullptr;
  if (!XFetchName(dpy, w, &name) || name == nullptr) return {};
  std::string result(name);
  XFree(name);
  return result;
}

}  // namespace

XServer::XServer() {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  xvfb_ = fork();
  if (xvfb_ < 0) throw std::runtime_error("fork failed");
  if (xvfb_ == 0) {
    // Has the kernel kill Xvfb when the thread that forked it ends, so a benchmark that is itself
    // killed leaves no server behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(fds[0]);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    // The write end stays open across exec, because pipe() sets no close-on-exec flag, so Xvfb can
    // be told its number.
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's copy closed, a read reports end of file once Xvfb is gone instead of
  // blocking.
  close(fds[1]);
  try {
    display_ = ReadDisplayNumber(fds[0], xvfb_);
  } catch (...) {
    close(fds[0]);
    kill(xvfb_, SIGKILL);
    waitpid(xvfb_, nullptr, 0);
    throw;
  }
  close(fds[0]);
  XSetErrorHandler(IgnoreXError);
  ::Display* dpy = XOpenDisplay(display_.c_str());
  // The destructor does not run when a constructor throws, so the server must be killed and reaped
  // here.
  if (dpy == nullptr) {
    kill(xvfb_, SIGKILL);
    waitpid(xvfb_, nullptr, 0);
    throw std::runtime_error("cannot open display " + display_);
  }
  dpy_ = dpy;
  // Makes the root window report MapNotify and DestroyNotify for its children, which WaitForMap
  // relies on. The sync puts this in force before the constructor returns, so a program started
  // afterwards cannot map its window unseen.
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, False);
}

XServer::~XServer() {
  // The connection is closed while the server still runs; Xlib ends the whole process when it
  // finds a connection broken.
  if (dpy_ != nullptr) XCloseDisplay(Dpy(dpy_));
  kill(xvfb_, SIGTERM);
  waitpid(xvfb_, nullptr, 0);
}

// Returns 0 when time runs out and then leaves `at` unset. Map events taken here are not kept for
// a later call, so a window that was mapped during one wait is not found by the next unless it is
// mapped again.
unsigned long XServer::WaitForMap(const std::string& caption, Clock::duration limit,
                                  Clock::time_point* at) {
  ::Display* dpy = Dpy(dpy_);
  const auto end = Clock::now() + limit;
  // Windows mapped before their caption was set are looked at again later.
  std::vector<Window> unnamed;
  while (Clock::now() < end) {
    while (XPending(dpy) > 0) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      if (ev.type == MapNotify) unnamed.push_back(ev.xmap.window);
      if (ev.type == DestroyNotify) std::erase(unnamed, ev.xdestroywindow.window);
    }
    for (Window w : unnamed) {
      if (WindowName(dpy, w) == caption) {
        *at = Clock::now();
        return w;
      }
    }
    // Caption changes are not among the selected events, so the wait is cut to 1 ms and the names
    // are read again.
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, 1);
  }
  return 0;
}

// Joins the rectangles' pixels in the order of `area`, row by row: a 10x2 and a 5x4 rectangle give
// 20 + 20 = 40 values. Two grabs compare meaningfully only for the same area. If any rectangle
// cannot be read the result is empty, not partial.
Pixels XServer::Grab(unsigned long window, const Area& area) {
  ::Display* dpy = Dpy(dpy_);
  Pixels pixels;
  std::size_t size = 0;
  for (const Rect& r : area) size += static_cast<std::size_t>(r.width) * r.height;
  pixels.reserve(size);
  for (const Rect& r : area) {
    XImage* image = XGetImage(dpy, window, r.x, r.y, static_cast<unsigned>(r.width),
                              static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    for (int y = 0; y < r.height; ++y) {
      if (image->bits_per_pixel == 32) {
        // The common case on a 24-bit screen; a row copy keeps polling cheap.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            image->data + static_cast<std::size_t>(y) * image->bytes_per_line);
        pixels.insert(pixels.end(), row, row + r.width);
        continue;
      }
      for (int x = 0; x < r.width; ++x) {
        pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)));
      }
    }
    XDestroyImage(image);
  }
  return pixels;
}

// `want` must not be empty, since a failed Grab returns an empty picture too. `at` is set only on
// success, to the time just before the matching grab, so the cost of copying the pixels is not
// counted.
bool XServer::WaitFor(unsigned long window, const Area& area, const Pixels& want,
                      Clock::duration limit, Clock::time_point* at) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    const auto before = Clock::now();
    if (Grab(window, area) == want) {
      *at = before;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// `before` has to be grabbed ahead of the action whose effect is awaited. On timeout `what`
// becomes the exception's message.
void XServer::WaitForChange(unsigned long window, const Area& area, const Pixels& before,
                            Clock::duration limit, const std::string& what) {
  const auto end = Clock::now() + limit;
  while (Grab(window, area) == before) {
    if (Clock::now() > end) throw std::runtime_error(what);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

Pixels XServer::Settle(unsigned long window, const Area& area) {
  Pixels last;
  int same = 0;
  const auto end = Clock::now() + std::chrono::minutes(1);
  // Three matches in a row mean four equal grabs 300 ms apart, so this takes at least 1.2 s. One
  // differing or failed grab starts the count again.
  while (same < 3) {
    if (Clock::now() > end) throw std::runtime_error("the window never settled");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Pixels now = Grab(window, area);
    same = (!now.empty() && now == last) ? same + 1 : 0;
    last = std::move(now);
  }
  return last;
}

// XTEST wants root coordinates, so the middle of `r` is translated from the window's own: {10, 20,
// 80, 30} gives (50, 35) before translation. The pointer stays there until ParkPointer or another
// click moves it.
void XServer::Click(unsigned long window, Rect r) {
  ::Display* dpy = Dpy(dpy_);
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), r.x + r.width / 2, r.y + r.height / 2,
                        &rootX, &rootY, &child);
  XTestFakeMotionEvent(dpy, -1, rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
  XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
  XFlush(dpy);
}

void XServer::ParkPointer() {
  ::Display* dpy = Dpy(dpy_);
  XTestFakeMotionEvent(dpy, -1, 0, 0, CurrentTime);
  XSync(dpy, False);
}

// The window must already be viewable; otherwise the server answers with an error, which
// IgnoreXError drops, and the focus stays where it was.
void XServer::Focus(unsigned long window) {
  ::Display* dpy = Dpy(dpy_);
  XSetInputFocus(dpy, window, RevertToParent, CurrentTime);
  XSync(dpy, False);
}

void XServer::Key(unsigned long keysym) {
  ::Display* dpy = Dpy(dpy_);
  const KeyCode code = XKeysymToKeycode(dpy, keysym);
  if (code == 0) throw std::runtime_error("no key gives keysym " + std::to_string(keysym));
  // When the key alone gives another keysym, Shift is held around it: the key for 'A' gives 'a' by
  // itself.
  const bool shift = XkbKeycodeToKeysym(dpy, code, 0, 0) != keysym;
  const KeyCode shiftCode = XKeysymToKeycode(dpy, XK_Shift_L);
  if (shift) XTestFakeKeyEvent(dpy, shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(dpy, code, True, CurrentTime);
  XTestFakeKeyEvent(dpy, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(dpy, shiftCode, False, CurrentTime);
  XSync(dpy, False);
}

// Keys go to whichever window has the focus, so Focus comes first. A character without a keysym of
// its own name, such as a space, throws after those before it have been typed.
void XServer::Type(const std::string& text) {
  for (const char c : text) {
    // Letters and digits are their own keysyms; the punctuation of a path
    // has names.
    KeySym sym = NoSymbol;
    switch (c) {
      case '/':
        sym = XK_slash;
        break;
      case '.':
        sym = XK_period;
        break;
      case '-':
        sym = XK_minus;
        break;
      case '_':
        sym = XK_underscore;
        break;
      default:
        sym = XStringToKeysym(std::string(1, c).c_str());
    }
    if (sym == NoSymbol) throw std::runtime_error(std::string("cannot type ") + c);
    Key(sym);
    // A key at a time, as a fast typist: the program sees each one.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool XServer::WaitGone(unsigned long window, Clock::duration limit) {
  ::Display* dpy = Dpy(dpy_);
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    XWindowAttributes attributes;
    // A destroyed window makes the request fail, and one that is merely unmapped is no longer
    // viewable; both count as gone.
    if (!XGetWindowAttributes(dpy, window, &attributes) || attributes.map_state != IsViewable) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& display, const std::string& cwd, const std::string& home) {
  // Built before fork: the child only calls what is safe after it.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Done before exec, so a relative program path containing a slash is resolved against `cwd`.
    if (chdir(cwd.c_str()) != 0) _exit(126);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    // Comes after the settings above, so an entry in `env` can override them. putenv keeps the
    // pointer rather than a copy, which holds because the child's strings live until exec.
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    execvp(args[0], args.data());
    _exit(127);
  }
}

// Returns -1 when the field or the whole status file is missing. The colon makes the name match in
// full, and strtol skips the padding and stops at the unit: "VmRSS:   1234 kB" gives 1234.
long Process::StatusKiB(const std::string& field) const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  const std::string name = field + ":";
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name, 0) == 0) return std::strtol(line.c_str() + name.size(), nullptr, 10);
  }
  return -1;
}

void Process::End() {
  // Once the child is reaped its pid may be given to another process, so a second call must not
  // signal it.
  if (ended_) return;
  ended_ = true;
  kill(pid_, SIGTERM);
  const auto end = Clock::now() + std::chrono::seconds(5);
  // Zero means the child is still running. It has five seconds to obey SIGTERM before SIGKILL, and
  // either way it is reaped here.
  while (waitpid(pid_, nullptr, WNOHANG) == 0) {
    if (Clock::now() > end) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace cubegen::bench
