"""Windows window programs under Wine on a private X server, for the tests.

Builds on window_e2e's Session (Xvfb, xdotool, waits, screenshots) and adds
what Wine needs:

- a prefix of its own for window programs (prepare_prefix), made once:
  Wine's fonts copied into its Fonts folder, as this Wine does not load them
  from /usr/share/wine/fonts, and Wine drawing each window's frame itself,
  as no window manager runs on Xvfb (a window then lies exactly where its
  frame was designed to, its X window being the frame);
- Wine's server kept up for the whole session on that display, so that a
  program starts in under a second;
- cubegen-wine-probe.exe, run inside the session, for what X cannot tell:
  the client area, the controls' places and texts, the focused control.

Run as a program, it makes the prefix (for the window benchmark), or checks
itself on Wine's own notepad: type two lines, save them through the save
dialog by typing a Z:\\ path, compare the bytes.

  wine_gui.py prepare --prefix build-win/wine-gui
  wine_gui.py self-check --prefix build-win/wine-gui --probe build-win/bin/cubegen-wine-probe.exe
"""

import argparse
import fcntl
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_e2e  # noqa: E402  (the Linux window's test; its X session is shared)
from window_e2e import Failure, read, write  # noqa: E402,F401

FONTS = "/usr/share/wine/fonts"
PREPARED = "cubegen-window-prefix"  # a file in the prefix once it is made


def windows_path(path):
    """The path Wine gives a Unix path: its drive Z: is the Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wine_env(prefix, base=None):
    env = dict(os.environ if base is None else base)
    # mscoree and mshtml would offer to download Mono and Gecko on a fresh
    # prefix, winemenubuilder would make desktop menu entries; the programs
    # need none of them. A UTF-8 locale lets any name through.
    env.update(WINEPREFIX=os.path.abspath(prefix), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=", LC_ALL="C.UTF-8")
    return env


def lock_prefix(prefix):
    """Waits until no one else uses the prefix, and keeps it until the
    returned file is closed: one Wine server, on one display, serves it at a
    time (the window test and the window benchmark take the same lock)."""
    os.makedirs(os.path.dirname(os.path.abspath(prefix)), exist_ok=True)
    lock = open(os.path.abspath(prefix) + ".lock", "w")
    fcntl.flock(lock, fcntl.LOCK_EX)
    return lock


def prepare_locked_prefix(wine, prefix, timeout=300):
    """Makes the window programs' prefix unless it is made already (about half
    a minute the first time); the caller holds its lock. Ends any Wine server
    left on it, which may serve another display or none."""
    env = wine_env(prefix)
    env.pop("DISPLAY", None)  # no window while the prefix is made

    def run(argv):
        r = subprocess.run(argv, env=env, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=timeout)
        if r.returncode != 0:
            raise Failure("%s failed (%d): %s" % (" ".join(argv), r.returncode,
                                                   r.stderr.decode(errors="replace")[-500:]))
    if os.path.exists(os.path.join(prefix, PREPARED)):
        subprocess.run(["wineserver", "-k"], env=env, capture_output=True, timeout=timeout)
        run(["wineserver", "-w"])
        return
    run([wine, "wineboot", "--init"])
    fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
    os.makedirs(fonts, exist_ok=True)
    if not os.path.isdir(FONTS):
        raise Failure("Wine's fonts are missing (%s): install fonts-wine" % FONTS)
    for name in os.listdir(FONTS):
        shutil.copy(os.path.join(FONTS, name), fonts)
    run([wine, "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Decorated",
         "/t", "REG_SZ", "/d", "N", "/f"])
    # The server writes the registry to the prefix when it ends, a few
    # seconds after its last program.
    run(["wineserver", "-w"])
    write(os.path.join(prefix, PREPARED), b"")


def prepare_prefix(wine, prefix):
    with lock_prefix(prefix):
        prepare_locked_prefix(wine, prefix)


class WineSession(window_e2e.Session):
    """A private X server with Wine's server on it, for one prefix."""

    def __init__(self, args, wine, prefix, probe, budget):
        super().__init__(args)
        # xdotool can type into Wine's windows only what the keyboard map
        # holds: the paths typed into the save dialog lie in a folder named
        # in plain ASCII, even when TMPDIR (inside the clone) is not.
        if not self.tmp.isascii():
            os.rmdir(self.tmp)
            self.tmp = tempfile.mkdtemp(prefix="cubegen-e2e-", dir="/tmp")
        self.deadline = time.monotonic() + budget
        self.wine = wine
        self.prefix = prefix
        self.probe_exe = probe
        self.server = False
        self.lock = None

    def start_x(self):
        self.lock = lock_prefix(self.prefix)
        prepare_locked_prefix(self.wine, self.prefix, timeout=self.remaining(300))
        super().start_x()
        self.env = wine_env(self.prefix, self.env)
        # Wine's server keeps its socket under TMPDIR (where the prefix says):
        # every Wine program and the server's own -k must see the same one.
        self.env.pop("TMPDIR", None)
        if "TMPDIR" in os.environ:
            self.env["TMPDIR"] = os.environ["TMPDIR"]
        subprocess.run(["wineserver", "-p"], env=self.env, check=True,
                       timeout=self.remaining())
        self.server = True

    def stop_all(self):
        super().stop_all()
        if self.server:
            # Ends the server and every Wine process left on it.
            subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True, timeout=30)
            subprocess.run(["wineserver", "-w"], env=self.env, capture_output=True, timeout=30)
            self.server = False
        if self.lock:
            self.lock.close()
            self.lock = None

    def start_program(self, exe, args=(), cwd=None, log=None):
        """Starts a Windows program named by its Unix path. The process is
        then the program itself (the wine launcher execs into it), so its pid
        is its windows' _NET_WM_PID; a bare name would go through start.exe,
        in another process."""
        return self.start([self.wine, os.path.abspath(exe), *args], cwd=cwd, env=self.env,
                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=open(log, "wb") if log else subprocess.DEVNULL)

    def probe(self, caption):
        """The visible top-level windows captioned `caption`, as the probe
        reports them (see wine_probe.cc); [] when there is none."""
        r = subprocess.run([self.wine, self.probe_exe, caption], env=self.env,
                           capture_output=True, timeout=self.remaining())
        return [json.loads(line) for line in r.stdout.decode().splitlines() if line.strip()]

    def probe_window(self, xid, caption):
        """The probe's report of X window `xid` captioned `caption`."""
        found = [w for w in self.probe(caption) if w["xid"] == xid]
        if not found:
            raise Failure("the probe found no window %s captioned %r" % (xid, caption))
        return found[0]

    def key(self, *keys):
        for k in keys:
            self.xdo("key", "--clearmodifiers", k)

    def type_text(self, text):
        self.xdo("type", "--delay", "15", text)


class Program:
    """One running Windows program with a main window captioned `caption`."""

    def __init__(self, s, exe, caption, args=(), cwd=None, log=None):
        self.s = s
        self.caption = caption
        self.proc = s.start_program(exe, args, cwd, log)
        found = s.wait_for("the window captioned " + caption, lambda: self.windows(caption))
        if len(found) != 1:
            raise Failure("expected one window captioned %s, found %d" % (caption, len(found)))
        self.main = found[0]
        # The pid is the Windows program's process, not a launcher's.
        cmdline = read("/proc/%d/cmdline" % self.proc.pid).split(b"\0")[0]
        if not cmdline.lower().endswith(os.path.basename(exe).lower().encode()):
            raise Failure("process %d runs %r, not %s" % (self.proc.pid, cmdline, exe))
        self.info = s.wait_for("the probe to see " + caption,
                               lambda: [w for w in s.probe(caption) if w["xid"] == self.main])[0]
        # The client area's corner inside the X window (Wine's frame).
        self.client_offset = (self.info["client"][0] - self.info["window"][0],
                              self.info["client"][1] - self.info["window"][1])

    def alive(self):
        return self.proc.poll() is None

    def windows(self, caption=None):
        if not self.alive():
            raise Failure("the program ended")
        return self.s.visible_windows(self.proc.pid, "^%s$" % caption if caption else None)

    def other_window(self, what, caption=None):
        """Waits for a visible window of this program besides the main one."""
        return self.s.wait_for(what, lambda: [w for w in self.windows(caption)
                                              if w != self.main])[0]

    def wait_gone(self, window, what):
        def gone():
            if not self.alive():
                raise Failure("the program ended while waiting for %s to close" % what)
            return not self.s.viewable(window)
        self.s.wait_for(what + " to close", gone)

    def click(self, rect):
        """Clicks the middle of a rectangle of the main window's client area."""
        left, top, width, height = rect
        self.s.click(self.main, (left + self.client_offset[0], top + self.client_offset[1],
                                 width, height))

    def focused(self):
        """The text of the control that has the keyboard focus ("" for none)."""
        info = self.s.probe_window(self.main, self.caption)
        return info["controls"][info["focus"]]["text"] if info["focus"] >= 0 else ""

    def save_as(self, path, opener):
        """Opens the save dialog by calling `opener`, types the path, Enter."""
        opener()
        dialog = self.other_window("the save dialog")
        self.s.focus(dialog)
        # The name field has the focus. Ctrl+A does not select in Wine's edit
        # fields: End then Shift+Home selects what the dialog proposes.
        self.s.key("End", "shift+Home")
        self.s.type_text(windows_path(path))
        self.s.key("Return")
        self.wait_gone(dialog, "the save dialog")

    def end(self):
        """Ends the program (Wine takes a moment to close a window process)."""
        self.proc.send_signal(signal.SIGTERM)
        try:
            self.proc.wait(timeout=self.s.remaining())
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait(timeout=5)


def self_check(args):
    """Wine's notepad: two typed lines saved through the dialog, byte for byte."""
    s = WineSession(args, args.wine, args.prefix, args.probe, budget=240)
    ok = False
    try:
        s.start_x()
        # By its path: "wine notepad" would start it through start.exe, in
        # another process.
        exe = os.path.join(args.prefix, "drive_c", "windows", "system32", "notepad.exe")
        notepad = Program(s, exe, "Untitled - Notepad", cwd=s.tmp,
                          log=os.path.join(s.tmp, "notepad.log"))
        if notepad.info["window"][2] <= 0 or not notepad.info["controls"]:
            raise Failure("the probe saw no controls: %s" % notepad.info)
        s.focus(notepad.main)
        s.type_text("first line")
        s.key("Return")
        s.type_text("second")
        if notepad.focused() != "first line\r\nsecond":
            raise Failure("the focused control holds %r" % notepad.focused())
        target = os.path.join(s.tmp, "typed.txt")
        notepad.save_as(target, lambda: s.key("ctrl+s"))
        window_e2e.wait_for_bytes(s, target, b"first line\r\nsecond", "notepad's file")
        notepad.end()
        ok = True
        print("the Wine harness drives notepad: typed, saved through the dialog")
    except (Failure, subprocess.TimeoutExpired) as e:
        print("FAILED:", e)
        s.screenshot(os.path.join(s.tmp, "failure"))
    finally:
        s.stop_all()
        if ok:
            shutil.rmtree(s.tmp, ignore_errors=True)
        else:
            print("files kept in", s.tmp)
    return 0 if ok else 1


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=["prepare", "self-check"])
    parser.add_argument("--wine", default="wine")
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--probe", help="cubegen-wine-probe.exe, for the self-check")
    args = parser.parse_args()
    if args.what == "prepare":
        prepare_prefix(args.wine, args.prefix)
        sys.exit(0)
    sys.exit(self_check(args))
