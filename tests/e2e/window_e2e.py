#!/usr/bin/env python3
"""Drives the real cubegen window on a private X server (Xvfb) with xdotool.

Scenario "save": Go, then Save through the save dialog into a new file; the
file's bytes must equal what cubegen-cli writes for the same templates.

Scenario "error": 3.s is missing. Go brings up the error box captioned with
the application title (formed from the program file's name); Enter closes it,
the main window stays. With 3.s put back, Go and Save over an existing file
(no question asked) give the whole script.

Scenario "signal": SIGTERM while the save dialog is open ends the program
with status 0, and its settings and temporary folders stay empty.

Scenario "bytes": rounds of templates holding every byte value, then random
bytes (line breaks of every kind, NULs, broken UTF-8); each round's Go then
Save must give exactly what cubegen-cli writes.

Scenario "clipboard": a script holding bytes that are not UTF-8, copied from
Memo1 of one running window and pasted over Memo1 of another, then cut there
and pasted back; each window's Save must give exactly the script's bytes.

Scenario "search": in a script of some 4,300 lines, Ctrl+F finds a name
(Enter, then Escape closes the dialog) and Ctrl+C copies it; F3 selects the
next match and Ctrl+V puts the copy there; Ctrl+G goes to line 3000, Shift+End
and Ctrl+C copy that line, pasted at the end. Ctrl+S saves through the save
dialog and Save after it: both files hold exactly the script so edited.

Scenario "large": a 4.s that makes the script 1,000,000 lines; Go, then Save
through the dialog, byte for byte as cubegen-cli writes it.

Scenario "small screen": at twice the scale the screen is too small for the
window; it opens whole on the screen, and Go and Save through the dialog
still give the whole script.

Every main window carries the program's own icon (_NET_WM_ICON).

Usage: window_e2e.py --app bin/cubegen --cli bin/cubegen-cli
Exit status 0 on success, 1 on a failed check or a missing tool.
Every wait is bounded; all started processes end with the script.
"""

import argparse
import ctypes
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import form1

# Client-area places of the buttons and of Memo1 (left, top, width, height).
GO_BUTTON = form1.CONTROLS["Go"]
SAVE_BUTTON = form1.CONTROLS["Save"]
MEMO1 = form1.CONTROLS["Memo1"]
MAIN_CAPTION = form1.CAPTION
# The program file is copied under this name; its title drops everything from
# the first period on and lower-cases all but the first character.
PROGRAM_NAME = "CubeGen.e2e"
PROGRAM_TITLE = "Cubegen"

WAIT = 20.0  # seconds for any one thing to happen on screen
TOTAL_BUDGET = 150.0  # seconds for the whole script, below the CTest timeout

# Small templates that still cover what the window must carry through unchanged:
# mixed line breaks, bytes that are not UTF-8, a byte-order mark, a no-break
# space, a line separator, a tab, trailing spaces and placeholders in 4.s.
TEMPLATES = {
    "1.s": b"\xef\xbb\xbf# header of the test scene\r\n"
    b"camera 0 0 -10\rlight \xc2\xa0 soft\n\nmixed \xff\xfe\x80 bytes\r\n",
    "2.s": b"# after the vertices\r\nsep \xe2\x80\xa8 here\ttab  \r\n",
    "3.s": b"# before the per-cube copies\nuse \xe2\x80\xa9 para \xef\xb7\x90\n",
    "4.s": b"proc c1_rotate\r\n  turn c1 c10 c11\r\nend\r\n",
}


class Failure(Exception):
    pass


def die_with_parent():
    """Runs in each child before exec: the child gets SIGKILL when this script dies."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except OSError:
        pass


class Session:
    def __init__(self, args):
        self.args = args
        self.deadline = time.monotonic() + TOTAL_BUDGET
        self.tmp = tempfile.mkdtemp(prefix="cubegen-e2e-")
        self.procs = []
        self.env = None
        self.display = None

    # ----- processes --------------------------------------------------------
    def start(self, argv, **kw):
        p = subprocess.Popen(argv, preexec_fn=die_with_parent, **kw)
        self.procs.append(p)
        return p

    def stop_all(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
        for p in reversed(self.procs):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait(timeout=5)

    def remaining(self, limit=WAIT):
        left = self.deadline - time.monotonic()
        if left <= 0:
            raise Failure("the test ran out of its time budget")
        return min(limit, left)

    def start_x(self):
        """Starts Xvfb on a display number it picks itself and sets up the environment.

        The server listens on an abstract socket only, so it makes nothing in
        /tmp (no /tmp/.X11-unix on a machine that has none yet).
        """
        read_fd, write_fd = os.pipe()
        self.xvfb = self.start(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-nolisten", "unix", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.tmp, "xvfb.log"), "wb"))
        os.close(write_fd)
        number = b""
        end = time.monotonic() + self.remaining()
        os.set_blocking(read_fd, False)
        while not number.endswith(b"\n"):
            if self.xvfb.poll() is not None:
                raise Failure("Xvfb ended at start-up; see " + self.tmp + "/xvfb.log")
            if time.monotonic() > end:
                raise Failure("Xvfb did not report a display number")
            try:
                chunk = os.read(read_fd, 16)
            except BlockingIOError:
                chunk = b""
            number += chunk
            if not chunk:
                time.sleep(0.05)
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        home = os.path.join(self.tmp, "home")
        runtime = os.path.join(self.tmp, "runtime")
        self.config = os.path.join(home, ".config")
        self.tmpdir = os.path.join(self.tmp, "tmpdir")
        os.makedirs(self.config)
        os.makedirs(runtime, mode=0o700)
        os.makedirs(self.tmpdir)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "WAYLAND_", "XDG_", "DBUS_"))}
        env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", HOME=home,
                   XDG_RUNTIME_DIR=runtime, TMPDIR=self.tmpdir, NO_AT_BRIDGE="1")
        self.env = env

    # ----- X helpers --------------------------------------------------------
    def xdo(self, *argv, check=True):
        r = subprocess.run(["xdotool", *argv], env=self.env, capture_output=True,
                           timeout=self.remaining(), text=True)
        if check and r.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(argv), r.stderr.strip()))
        return r.stdout

    def visible_windows(self, pid, name=None):
        """The visible windows of process `pid` (named to match `name`).

        A search walks the whole window tree, one request per window; a
        window that some program destroys during the walk (a box that just
        closed) makes xdotool die of an X error with what it found lost,
        and exit as it exits when nothing matches. Such a search is torn,
        not empty: it is taken again until one walk completes."""
        argv = ["search", "--all", "--onlyvisible", "--pid", str(pid)]
        argv += ["--name", name] if name else []
        # Without --name, search needs some pattern; every window matches "".
        argv += [] if name else ["--name", ""]
        while True:
            r = subprocess.run(["xdotool", *argv], env=self.env, capture_output=True,
                               timeout=self.remaining(), text=True)
            if "X Error of failed request" not in r.stderr:
                return [int(w) for w in r.stdout.split()]

    def viewable(self, window):
        """Whether X window `window` exists and is shown. Asked of that one
        window, so that no other window's coming or going can disturb the
        answer (as it disturbs a search). xwininfo asks several questions of
        it; an X error in any of them means the window was destroyed before
        or while it asked."""
        r = subprocess.run(["xwininfo", "-id", str(window)], env=self.env,
                           capture_output=True, timeout=self.remaining(), text=True)
        if r.returncode != 0:
            if "X Error" in r.stderr:
                return False
            raise Failure("xwininfo -id %s failed: %s" % (window, r.stderr.strip()))
        return "Map State: IsViewable" in r.stdout

    def expect_survived(self, proc, window, what):
        """Raises, with what was seen, unless process `proc` still runs and
        its window `window` is still shown after `what`."""
        if proc.poll() is None and self.viewable(window):
            return
        state = ("running" if proc.poll() is None else "ended with status %d" % proc.returncode)
        tree = subprocess.run(["xwininfo", "-root", "-tree"], env=self.env,
                              capture_output=True, timeout=10, text=True)
        raise Failure("the main window did not survive %s: the program is %s, its window %s "
                      "is not shown; the display's windows:\n%s"
                      % (what, state, window, (tree.stdout + tree.stderr).strip()))

    def wait_for(self, what, probe, limit=WAIT):
        end = time.monotonic() + self.remaining(limit)
        while True:
            found = probe()
            if found:
                return found
            if time.monotonic() > end:
                raise Failure("timed out waiting for " + what)
            time.sleep(0.05)

    def click(self, window, button):
        left, top, width, height = button
        # Windows of two running programs lie at the same place: the click
        # must reach this one.
        self.xdo("windowraise", str(window))
        # One xdotool call: the server takes the move before the click. No
        # --sync here, as it waits for motion and hangs when the pointer is
        # already at the spot.
        self.xdo("mousemove", "--window", str(window),
                 str(left + width // 2), str(top + height // 2), "click", "1")

    def focus(self, window):
        # No window manager runs here, so focus is set directly, not by activation.
        self.xdo("windowfocus", "--sync", str(window), check=False)

    def screenshot(self, name):
        if not self.display:
            return
        for argv in (["import", "-window", "root", name + ".png"],
                     ["xwd", "-root", "-silent", "-out", name + ".xwd"]):
            if shutil.which(argv[0]):
                subprocess.run(argv, env=self.env, timeout=10, capture_output=True)
                print("screenshot:", argv[-1])
                return


class App:
    """One running copy of the program in its own folder with its templates."""

    def __init__(self, s, folder, templates, scale=1):
        self.s = s
        self.folder = os.path.join(s.tmp, folder)
        os.makedirs(self.folder)
        for name, data in templates.items():
            write(os.path.join(self.folder, name), data)
        # A copy, not a link: the templates are found beside the program file.
        shutil.copy2(s.args.app, os.path.join(self.folder, PROGRAM_NAME))
        elsewhere = os.path.join(s.tmp, folder + "-cwd")
        os.makedirs(elsewhere)
        self.log = os.path.join(s.tmp, folder + ".log")
        self.scale = scale
        env = dict(s.env, QT_SCALE_FACTOR=str(scale)) if scale != 1 else s.env
        self.proc = s.start([os.path.join(self.folder, PROGRAM_NAME)], cwd=elsewhere,
                            env=env, stdout=subprocess.DEVNULL,
                            stderr=open(self.log, "wb"))
        found = s.wait_for("the main window", lambda: s.visible_windows(
            self.proc.pid, "^%s$" % MAIN_CAPTION))
        if len(found) != 1:
            raise Failure("expected one main window, found %d" % len(found))
        self.main = found[0]
        icon = subprocess.run(["xprop", "-id", str(self.main), "_NET_WM_ICON"],
                              env=s.env, capture_output=True, text=True,
                              timeout=s.remaining()).stdout
        if "=" not in icon:
            raise Failure("the main window has no icon of its own: " + icon.strip())

    def alive(self):
        return self.proc.poll() is None

    def other_window(self, what, name=None):
        """Waits for a visible window of this program besides the main one."""
        def probe():
            if not self.alive():
                raise Failure("the program ended while waiting for " + what)
            return [w for w in self.s.visible_windows(self.proc.pid, name)
                    if w != self.main]
        return self.s.wait_for(what, probe)[0]

    def wait_gone(self, window, what):
        self.s.wait_for(what + " to close", lambda: not self.s.viewable(window))

    def keys(self, *keys):
        """Clicks into Memo1, then presses the keys there, in order."""
        self.s.click(self.main, MEMO1)
        self.s.focus(self.main)
        for key in keys:
            self.s.xdo("key", "--clearmodifiers", key)

    def button(self, button):
        """A button's rectangle in the window's pixels."""
        return tuple(v * self.scale for v in button)

    def go(self):
        self.s.click(self.main, self.button(GO_BUTTON))

    def end(self, when):
        """Ends the program with SIGTERM, as a desktop ending the session does.

        It must exit with status 0; a sanitized build exits otherwise when it
        finds a leak at exit, and its report is then in the program's log.
        """
        self.proc.send_signal(signal.SIGTERM)
        try:
            status = self.proc.wait(timeout=self.s.remaining())
        except subprocess.TimeoutExpired:
            raise Failure("SIGTERM %s did not end the program" % when)
        if status != 0:
            raise Failure("SIGTERM %s: exit status %d, expected 0" % (when, status))

    def save_as(self, path, opener=None):
        """Opens the save dialog by clicking Save (or by calling `opener`),
        types the path, Enter."""
        if opener:
            opener()
        else:
            self.s.click(self.main, self.button(SAVE_BUTTON))
        dialog = self.other_window("the save dialog")
        self.s.focus(dialog)
        # The name field has the focus; replace whatever it proposes.
        self.s.xdo("key", "--clearmodifiers", "ctrl+a")
        self.s.xdo("type", "--delay", "15", path)
        self.s.xdo("key", "Return")
        self.wait_gone(dialog, "the save dialog")


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def expected_script(s, templates, name):
    folder = os.path.join(s.tmp, name)
    os.makedirs(folder)
    for file, data in templates.items():
        write(os.path.join(folder, file), data)
    out = os.path.join(s.tmp, name + ".expected")
    r = subprocess.run([s.args.cli, "--templates", folder, "--output", out],
                       capture_output=True, timeout=s.remaining(), text=True)
    if r.returncode != 0:
        raise Failure("cubegen-cli failed: " + r.stderr.strip())
    return read(out)


def wait_for_bytes(s, path, expected, what):
    """Waits until the file holds exactly the expected bytes; explains the first difference."""
    def probe():
        return os.path.exists(path) and read(path) == expected
    try:
        s.wait_for(what, probe)
    except Failure:
        if not os.path.exists(path):
            raise Failure(what + ": no file at " + path)
        got = read(path)
        at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b),
                  min(len(got), len(expected)))
        raise Failure("%s: %d bytes, expected %d; first difference at byte %d: %r vs %r" % (
            what, len(got), len(expected), at, got[at:at + 24], expected[at:at + 24]))


def scenario_save(s):
    expected = expected_script(s, TEMPLATES, "save-reference")
    app = App(s, "save-app", TEMPLATES)
    app.go()
    out_dir = os.path.join(s.tmp, "save-out")
    os.makedirs(out_dir)
    target = os.path.join(out_dir, "scene")  # no extension: none may be added
    app.save_as(target)
    wait_for_bytes(s, target, expected, "the saved script")
    if sorted(os.listdir(out_dir)) != ["scene"]:
        raise Failure("the save left other files: %s" % sorted(os.listdir(out_dir)))
    if not app.alive():
        raise Failure("the program ended after Save")
    app.end("after Save")
    print("save: %d bytes saved, equal to the generator's" % len(expected))


def scenario_error(s):
    partial = {k: v for k, v in TEMPLATES.items() if k != "3.s"}
    app = App(s, "error-app", partial)
    app.go()
    box = app.other_window("the error box captioned " + PROGRAM_TITLE,
                           "^%s$" % PROGRAM_TITLE)
    s.focus(box)
    s.xdo("key", "Return")
    app.wait_gone(box, "the error box")
    s.expect_survived(app.proc, app.main, "the error box")

    # The program goes on: with 3.s back, Go gives the whole script, and Save
    # replaces an existing file without asking, keeping its ACL exactly (a
    # named user, a group with no rights, a mask of none).
    write(os.path.join(app.folder, "3.s"), TEMPLATES["3.s"])
    expected = expected_script(s, TEMPLATES, "error-reference")
    target = os.path.join(s.tmp, "error-out.s")
    write(target, b"old content\r\n")
    acl = shutil.which("setfacl") and subprocess.run(
        ["setfacl", "-m", "u:nobody:r,g::---,m::---", target]).returncode == 0
    carried = ("system.posix_acl_access", ) if acl else ()
    before = {name: os.getxattr(target, name) for name in carried}
    mode = os.stat(target).st_mode
    app.go()
    app.save_as(target)
    wait_for_bytes(s, target, expected, "the script saved after the error")
    after = {name: os.getxattr(target, name) for name in carried}
    if after != before or os.stat(target).st_mode != mode:
        raise Failure("Save did not keep the file's ACL and mode: %r, %o before; %r, %o after"
                      % (before, mode, after, os.stat(target).st_mode))
    app.end("after the error box")
    if not acl:
        print("error: setfacl is missing or refused, so the ACL was not tried")
    print("error: box captioned %s closed, program went on" % PROGRAM_TITLE)


def scenario_signal(s):
    app = App(s, "signal-app", TEMPLATES)
    app.go()
    app.s.click(app.main, SAVE_BUTTON)
    app.other_window("the save dialog")
    app.end("with the save dialog open")
    for folder in (s.config, s.tmpdir):
        if os.listdir(folder):
            raise Failure("left behind in %s: %s" % (folder, sorted(os.listdir(folder))))
    print("signal: SIGTERM with the save dialog open ended the program cleanly")


def every_byte_templates():
    every = bytes(range(1, 256))
    return {"1.s": every, "2.s": every[::-1] + b"\r\n", "3.s": b"\x00after a NUL",
            "4.s": b"c1 \x80\xff\xc3\r\n\xe2\x82\r\xed\xa0\x80\n"}


def random_templates(rng):
    pool = b"\r\n\r\n\xc2\xa0\xe2\x80\xa8\xef\xbb\xbf\xf0\x9f\x98\xed\xa0\xb0c1"
    def some(length):
        return bytes(rng.choice(pool) if rng.random() < 0.5 else rng.randrange(256)
                     for _ in range(length))
    return {"1.s": some(rng.randrange(400)), "2.s": some(60),
            "3.s": some(rng.randrange(400)), "4.s": some(40)}


def scenario_bytes(s):
    rng = random.Random(20261215)
    rounds = [every_byte_templates()] + [random_templates(rng) for _ in range(3)]
    app = App(s, "bytes-app", rounds[0])
    for i, templates in enumerate(rounds):
        for name, data in templates.items():
            write(os.path.join(app.folder, name), data)
        expected = expected_script(s, templates, "bytes-reference-%d" % i)
        target = os.path.join(s.tmp, "bytes-out-%d" % i)
        app.go()
        app.save_as(target)
        wait_for_bytes(s, target, expected, "the script of byte round %d" % i)
    app.end("after the byte rounds")
    print("bytes: %d rounds saved byte for byte" % len(rounds))


def scenario_clipboard(s, make_app=None, save="save_as", end_windows=False):
    """Copy and cut between two running windows keep every byte. The Wine
    test passes its own App, the name of its save method, and ends its windows
    (Wine takes seconds to close one at the end)."""
    make_app = make_app or App
    templates = {"1.s": b"# \xff \x80 \xc3\x28 \x7f \xed\xa0\x80 \xf4\x90\x80\x80\r\n",
                 "2.s": b"\x00", "3.s": bytes(range(1, 256)) + b"\r\n",
                 "4.s": b"c1 \xfe\r\n"}
    expected = expected_script(s, templates, "clipboard-reference")
    source = make_app(s, "clipboard-source", templates)
    source.go()
    target = make_app(s, "clipboard-target", {"1.s": b"other\r\n", "2.s": b"", "3.s": b"",
                                              "4.s": b""})
    target.go()
    # Copy in one window, paste over everything in the other.
    source.keys("ctrl+a", "ctrl+c")
    target.keys("ctrl+a", "ctrl+v")
    pasted = os.path.join(s.tmp, "clipboard-pasted")
    getattr(target, save)(pasted)
    wait_for_bytes(s, pasted, expected, "the script pasted into the other window")
    # Cut it there and paste it back over the first window's text.
    source.keys("ctrl+a", "Delete")
    target.keys("ctrl+a", "ctrl+x")
    source.keys("ctrl+v")
    back = os.path.join(s.tmp, "clipboard-back")
    getattr(source, save)(back)
    wait_for_bytes(s, back, expected, "the script cut from one window and pasted back")
    if end_windows:
        source.end()
        target.end()
    print("clipboard: %d bytes copied and cut between two windows unchanged" % len(expected))


SEARCH_TEMPLATES = {
    "1.s": b"# the search scene\r\nThe Marker here\r\n",
    "2.s": b"# after the vertices\r\n",
    "3.s": b"# before the copies: marker again\r\n",
    "4.s": b"proc c1_rotate\r\nend\r\n",
}


def scenario_search(s, make_app=None, save="save_as", end_windows=False):
    """Find, F3, Go to line and Ctrl+S, held to one edit of the script: the
    Wine test passes its own App, its save method and ends its window."""
    make_app = make_app or App
    script = expected_script(s, SEARCH_TEMPLATES, "search-reference")
    if script.lower().count(b"marker") != 2:
        raise Failure("the search script must hold the name twice")
    first = script.lower().index(b"marker")
    second = script.lower().index(b"marker", first + 1)
    # Ctrl+C on the first match, F3, Ctrl+V over the second.
    edited = script[:second] + script[first:first + 6] + script[second + 6:]
    line = edited.split(b"\r\n")[2999]
    expected = edited + line  # line 3000 pasted after the last line break

    app = make_app(s, "search-app", SEARCH_TEMPLATES)
    app.go()
    app.keys("ctrl+Home")

    def press(*keys):
        # No window manager: the main window gets the focus back by hand,
        # and it gives it to Memo1 again, its selection as it was.
        s.focus(app.main)
        for key in keys:
            s.xdo("key", "--clearmodifiers", key)

    def dialog(keys, caption, typed):
        press(keys)
        window = app.other_window("the %s dialog" % caption, "^%s$" % caption)
        s.focus(window)
        s.xdo("type", "--delay", "15", typed)
        s.xdo("key", "Return")
        return window

    found = dialog("ctrl+f", "Find", "marker")
    s.xdo("key", "Escape")
    app.wait_gone(found, "the find dialog")
    press("ctrl+c", "F3", "ctrl+v")
    app.wait_gone(dialog("ctrl+g", "Go to Line", "3000"), "the go-to-line dialog")
    press("shift+End", "ctrl+c", "ctrl+End", "ctrl+v")
    by_key = os.path.join(s.tmp, "search-ctrl-s")
    app.save_as(by_key, lambda: press("ctrl+s"))
    wait_for_bytes(s, by_key, expected, "the edited script saved by Ctrl+S")
    by_button = os.path.join(s.tmp, "search-save")
    getattr(app, save)(by_button)
    wait_for_bytes(s, by_button, expected, "the edited script saved by Save")
    if end_windows:
        app.end()
    print("search: found, found again, went to line 3000; Ctrl+S saved as Save does")


def large_templates():
    """1.s to 3.s of one line each and a 4.s that brings the script to 1,000,000 lines."""
    generated = 4293  # lines the run adds to any templates
    per_cube = (1000000 - generated - 3) // 27
    lines = b"".join(b"  c1_part%06d = turn(c1_axis, %6d); # per cube\r\n" % (i, i % 360)
                     for i in range(per_cube))
    return {"1.s": b"first\r\n", "2.s": b"second\r\n", "3.s": b"third\r\n", "4.s": lines}


def scenario_large(s):
    templates = large_templates()
    expected = expected_script(s, templates, "large-reference")
    lines = expected.count(b"\r\n")
    if not 999000 <= lines <= 1000000:
        raise Failure("the large script has %d lines" % lines)
    app = App(s, "large-app", templates)
    app.go()
    target = os.path.join(s.tmp, "large-out.s")
    app.save_as(target)
    wait_for_bytes(s, target, expected, "the large script")
    app.end("after the large script")
    print("large: %d lines (%d bytes) saved byte for byte" % (lines, len(expected)))


def scenario_small_screen(s):
    expected = expected_script(s, TEMPLATES, "small-reference")
    app = App(s, "small-app", TEMPLATES, scale=2)
    screen = tuple(int(v) for v in s.xdo("getdisplaygeometry").split())
    # No window manager runs here: the window has no frame, its client area
    # is all of it.
    geometry = s.xdo("getwindowgeometry", "--shell", str(app.main))
    g = dict(line.split("=") for line in geometry.split())
    left, top, width, height = (int(g[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    if left < 0 or top < 0 or left + width > screen[0] or top + height > screen[1]:
        raise Failure("at twice the scale the window lies at %d,%d %dx%d, off the %dx%d screen"
                      % (left, top, width, height, screen[0], screen[1]))
    app.go()
    target = os.path.join(s.tmp, "small-out.s")
    app.save_as(target)
    wait_for_bytes(s, target, expected, "the script saved at twice the scale")
    print("small screen: window at %d,%d %dx%d on %dx%d; Go and Save reached"
          % (left, top, width, height, screen[0], screen[1]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()
    missing = [t for t in ("Xvfb", "xdotool", "xprop", "xwininfo") if not shutil.which(t)]
    if missing:
        print("FAILED: not installed:", " ".join(missing))
        return 1

    return run_scenarios(Session(args), args.keep, [
        scenario_save, scenario_error, scenario_signal, scenario_bytes, scenario_clipboard,
        scenario_search, scenario_large, scenario_small_screen])


def run_scenarios(s, keep, scenarios):
    """Runs the scenarios in one session on its own X server; on a failure
    prints it with the programs' logs and keeps a screenshot. Returns the
    exit status."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    ok = False
    try:
        s.start_x()
        for scenario in scenarios:
            scenario(s)
        ok = True
    except (Failure, subprocess.TimeoutExpired) as e:
        print("FAILED:", e)
        s.screenshot(os.path.join(s.tmp, "failure"))
        for log in sorted(os.listdir(s.tmp)):
            if log.endswith(".log") and os.path.getsize(os.path.join(s.tmp, log)):
                print("--- %s:\n%s" % (log, read(os.path.join(s.tmp, log)).decode(
                    errors="replace")[-2000:]))
    finally:
        s.stop_all()
        if ok and not keep:
            shutil.rmtree(s.tmp, ignore_errors=True)
        else:
            print("files kept in", s.tmp)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
