#!/usr/bin/env python3
"""What a screen reader reads of the real window, through AT-SPI.

The window runs on a private X server with a session bus of its own and the
accessibility bus on it; the tree is read with gdbus, as any AT-SPI client
reads it. Form1 must be a frame holding the memos as editable, multi-line
text named "Script" and "Template being read", whose text is what they
show, and the buttons Go and Save. After Go, Memo1's text is the script's
first line, and a caret moved there by a reader is where the editor puts it.

Usage: window_atspi_e2e.py --app bin/cubegen --templates DIR
       (run inside dbus-run-session; exit 77 when a tool is missing)
Exit status 0 on success, 1 on a failed check, 77 when skipped.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
WAIT = 20.0
ROOT = "/org/a11y/atspi/accessible/root"
# AT-SPI's state bits that a memo must carry.
EDITABLE, MULTI_LINE = 7, 17


class Failure(Exception):
    pass


def gdbus(address, dest, path, method, *args):
    out = subprocess.run(
        ["gdbus", "call", "--address", address, "--dest", dest, "--object-path", path,
         "--method", method, "--", *args],
        capture_output=True, text=True, timeout=WAIT, check=False)
    if out.returncode != 0:
        raise Failure(f"{method} on {path}: {out.stderr.strip()}")
    return out.stdout.strip()


def quoted(reply):
    """The first string of a gdbus reply, with its escapes undone."""
    m = re.search(r"'((?:[^'\\]|\\.)*)'", reply)
    return m.group(1).encode().decode("unicode_escape") if m else None


class Tree:
    def __init__(self, address, bus):
        self.address, self.bus = address, bus

    def call(self, path, method, *args):
        return gdbus(self.address, self.bus, path, method, *args)

    def name(self, path):
        return quoted(self.call(path, "org.freedesktop.DBus.Properties.Get",
                                "org.a11y.atspi.Accessible", "Name"))

    def role(self, path):
        return quoted(self.call(path, "org.a11y.atspi.Accessible.GetRoleName"))

    def children(self, path):
        reply = self.call(path, "org.a11y.atspi.Accessible.GetChildren")
        # gdbus names the type of an array's first element only.
        return re.findall(r"'(/org/a11y/atspi/accessible/[^']*)'", reply)

    def states(self, path):
        reply = self.call(path, "org.a11y.atspi.Accessible.GetState").replace("uint32", "")
        words = [int(w) for w in re.findall(r"\d+", reply)]
        return {i for i in range(32) if words and words[0] >> i & 1}

    def text(self, path, start, end):
        return quoted(self.call(path, "org.a11y.atspi.Text.GetText", str(start), str(end)))


def wait_for(what, probe):
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        try:
            got = probe()
            if got:
                return got
        except Failure:
            pass
        time.sleep(0.2)
    raise Failure(f"timed out waiting for {what}")


def check(what, got, want):
    if got != want:
        raise Failure(f"{what}: got {got!r}, want {want!r}")


def run(args, tmp):
    env = dict(os.environ, HOME=tmp, XDG_RUNTIME_DIR=tmp, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    os.chmod(tmp, 0o700)
    procs = []
    try:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp"], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
        procs.append(xvfb)
        env["DISPLAY"] = ":" + xvfb.stdout.readline().decode().strip()
        procs.append(subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        address = wait_for("the accessibility bus", lambda: quoted(subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
             "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
            capture_output=True, text=True, env=env, timeout=WAIT, check=False).stdout))
        app = subprocess.Popen([args.app, "-t", args.templates], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        procs.append(app)

        def find_app():
            reply = gdbus(address, "org.a11y.atspi.Registry", ROOT,
                          "org.a11y.atspi.Accessible.GetChildren")
            for bus in re.findall(r"'(:[0-9.]+)'", reply):
                if Tree(address, bus).name(ROOT) == os.path.basename(args.app):
                    return Tree(address, bus)
            return None

        tree = wait_for("the window on the accessibility bus", find_app)
        form = wait_for("Form1", lambda: next(
            (c for c in tree.children(ROOT) if tree.name(c) == "Form1"), None))
        check("Form1's role", tree.role(form), "frame")
        controls = [("Script", "text"), ("Go", "push button"),
                    ("Template being read", "text"), ("Save", "push button")]

        def all_controls():
            named = {tree.name(c): c for c in tree.children(form)}
            return named if all(name in named for name, _ in controls) else None

        try:
            found = wait_for("the controls among Form1's children", all_controls)
        except Failure:
            names = sorted(tree.name(c) for c in tree.children(form))
            raise Failure(f"Form1's children are {names}") from None
        for name, role in controls:
            check(f"{name}'s role", tree.role(found[name]), role)
        for name, first in [("Script", "Memo1\r\n"), ("Template being read", "Memo2\r\n")]:
            memo = found[name]
            states = tree.states(memo)
            if not {EDITABLE, MULTI_LINE} <= states:
                raise Failure(f"{name} is not editable multi-line text: states {sorted(states)}")
            check(f"{name}'s text", tree.text(memo, 0, -1), first)

        # Go, pressed through the reader's action on the button.
        go = found["Go"]
        tree.call(go, "org.a11y.atspi.Action.DoAction", "0")
        memo1 = found["Script"]
        with open(os.path.join(args.templates, "1.s"), "rb") as f:
            first_line = f.read().split(b"\n")[0].rstrip(b"\r").decode("utf-8", "replace")
        wait_for("the script in Memo1", lambda: tree.text(memo1, 0, len(first_line)) == first_line)
        tree.call(memo1, "org.a11y.atspi.Text.SetCaretOffset", "3")
        caret = tree.call(memo1, "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Text",
                          "CaretOffset")
        check("the caret a reader set", re.findall(r"<(-?\d+)>", caret), ["3"])
    finally:
        for p in reversed(procs):
            p.terminate()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--templates", required=True)
    args = parser.parse_args()
    for tool in ["Xvfb", "gdbus"]:
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is missing")
            return 77
    if not os.path.exists(BUS_LAUNCHER) or "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        print("skipped: no accessibility bus launcher or no session bus")
        return 77
    with tempfile.TemporaryDirectory() as tmp:
        try:
            run(args, tmp)
        except (Failure, subprocess.TimeoutExpired) as e:
            print(f"FAILED: {e}")
            return 1
    print("the window reads back through AT-SPI as designed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
