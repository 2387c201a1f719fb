#!/usr/bin/env python3
"""Drives the Windows window (cubegen.exe) under Wine on a private X server.

The program is copied as CubeGen.exe beside its templates (its title is then
"Cubegen") and started from another folder; every saved file is held byte
for byte to what the Linux build's cubegen-cli writes for the same templates.

Scenario "layout": the frame at its designed place and size (app/form1.h)
on the X server and in Win32's own reckoning, each control at its place in
the client area, the window's icon, and the focus in Memo1 at start.

Scenario "keyboard": Tab walks Memo1 -> Go -> Memo2 -> Save -> Memo1 and
Shift+Tab back; Enter on the focused Go runs it, Space on the focused Save
opens the save dialog, whose typed Z:\\ path gets the script; Enter in Memo1
is a line break (CR LF) in the saved file.

Scenario "bytes": -t naming the example set; then rounds of templates beside
the program: the small mixed set, every byte value, random bytes; each Go
then Save gives exactly what cubegen-cli writes.

Scenario "error": 3.s is missing. Go brings up the error box captioned
"Cubegen" with the error icon, the message naming the file and the system's
reason under it; Enter closes it and the window goes on: with 3.s back, Go
and Save over an existing file give the whole script, and the next Save
proposes that file again (cancelled with Escape). Then Save onto a
read-only file fails with the error box, and the old file is kept with
nothing left beside it.

Scenario "clipboard": a script of bytes that are not UTF-8 copied from one
running window and pasted into another, then cut there and pasted back;
each window's Save gives exactly the script's bytes.

Scenario "search": Find (the system's dialog), F3, Go to line and Ctrl+S,
as in the Linux window's test.

Scenario "large": a script of 1,000,000 lines, Go then Save byte for byte.

Usage: window_wine_e2e.py --app cubegen.exe --probe cubegen-wine-probe.exe
         --reference linux/cubegen-cli --examples DIR --wine wine --prefix DIR
Exit status 0 on success, 1 on a failed check, 77 (skipped) when the
program is not built.
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import form1  # noqa: E402
import window_e2e  # noqa: E402
from wine_gui import Failure, Program, WineSession, read, windows_path, write  # noqa: E402

MAIN_CAPTION = form1.CAPTION
FRAME = form1.FRAME
# Each control's place in the client area, by its name, which is also its
# text at start.
CONTROLS = form1.CONTROLS
# The tab order as designed, held apart from the header the form is made from.
TAB_ORDER = ["Memo1", "Go", "Memo2", "Save"]
PROGRAM_NAME = "CubeGen.exe"
PROGRAM_TITLE = "Cubegen"
TOTAL_BUDGET = 480.0  # seconds for the whole script, below the CTest timeout


class App(Program):
    """One running copy of cubegen.exe in its own folder with its templates."""

    def __init__(self, s, folder, templates, args=()):
        self.folder = os.path.join(s.tmp, folder)
        os.makedirs(self.folder)
        for name, data in templates.items():
            write(os.path.join(self.folder, name), data)
        # A copy, not a link: the templates are found beside the program file.
        exe = os.path.join(self.folder, PROGRAM_NAME)
        shutil.copy2(s.args.app, exe)
        elsewhere = os.path.join(s.tmp, folder + "-cwd")
        os.makedirs(elsewhere)
        super().__init__(s, exe, MAIN_CAPTION, args, cwd=elsewhere,
                         log=os.path.join(s.tmp, folder + ".log"))

    def control(self, name):
        self.click(CONTROLS[name])

    def focused_control(self):
        """The name of the control that has the focus, told by its place."""
        info = self.s.probe_window(self.main, MAIN_CAPTION)
        if info["focus"] < 0:
            return None
        rect = tuple(info["controls"][info["focus"]]["rect"])
        return next((n for n, r in CONTROLS.items() if r == rect), "a control at %s" % (rect,))

    def expect_focus(self, name, after):
        # The probe runs as its own program: the keys have reached the window
        # by then, but give a slow start a moment.
        try:
            self.s.wait_for("%s to have the focus" % name, lambda: self.focused_control() == name,
                            limit=5)
        except Failure:
            raise Failure("after %s the focus is on %s, expected %s"
                          % (after, self.focused_control(), name))

    def keys(self, *keys):
        """Clicks into Memo1, then presses the keys there, in order."""
        self.control("Memo1")
        self.s.focus(self.main)
        self.s.key(*keys)

    def go(self):
        self.control("Go")

    def save(self, path):
        self.save_as(path, lambda: self.control("Save"))

    def error_box(self, what):
        """Waits for the error box; returns its window and the probe's report."""
        box = self.other_window(what, PROGRAM_TITLE)
        return box, self.s.wait_for("the probe to see the error box", lambda: [
            w for w in self.s.probe(PROGRAM_TITLE) if w["xid"] == box])[0]

    def close_box(self, box):
        self.s.focus(box)
        self.s.key("Return")
        self.wait_gone(box, "the error box")
        self.s.expect_survived(self.proc, self.main, "the error box")


def expect(what, actual, expected):
    if actual != expected:
        raise Failure("%s: got %r, expected %r" % (what, actual, expected))


def expect_message(box, first):
    """The box's text is `first`, a blank line, and the system's reason."""
    texts = [c["text"] for c in box["controls"] if c["class"].lower() == "static" and c["text"]]
    icons = [c["icon"] for c in box["controls"] if c["icon"]]
    expect("the error box's icon", icons, ["error"])
    if not texts:
        raise Failure("the error box shows no text: %s" % box)
    if not re.fullmatch(re.escape(first) + r"(\r?\n){2}\S.*", texts[0], re.S):
        raise Failure("the error box says %r, expected %r, a blank line and the reason"
                      % (texts[0], first))
    buttons = [c["text"] for c in box["controls"] if c["class"].lower() == "button"]
    expect("the error box's buttons", buttons, ["OK"])


def scenario_layout(s):
    app = App(s, "layout-app", window_e2e.TEMPLATES)
    info = app.info
    expect("the frame in Win32", info["window"], FRAME)
    g = dict(line.split("=") for line in s.xdo("getwindowgeometry", "--shell",
                                                  str(app.main)).split())
    expect("the frame on the X server", [int(g[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")], FRAME)
    client = info["client"]
    if not (FRAME[0] <= client[0] and FRAME[1] <= client[1]
            and client[0] + client[2] <= FRAME[0] + FRAME[2]
            and client[1] + client[3] <= FRAME[1] + FRAME[3]):
        raise Failure("the client area %s is not inside the frame %s" % (client, FRAME))
    # A memo's first text is its one line, with the line's break.
    places = {c["text"].removesuffix("\r\n"): tuple(c["rect"])
              for c in info["controls"] if c["visible"]}
    expect("the controls at start", places, CONTROLS)
    icon = subprocess.run(["xprop", "-id", str(app.main), "_NET_WM_ICON"], env=s.env,
                          capture_output=True, text=True, timeout=s.remaining()).stdout
    if "=" not in icon:
        raise Failure("the main window has no icon: " + icon.strip())
    s.focus(app.main)
    app.expect_focus("Memo1", "start-up")
    app.end()
    print("layout: frame %s, client area %s, four controls in place"
          % (FRAME, client))


def scenario_keyboard(s):
    expected = window_e2e.expected_script(s, window_e2e.TEMPLATES, "keys-reference")
    app = App(s, "keys-app", window_e2e.TEMPLATES)
    app.control("Memo1")
    app.expect_focus("Memo1", "a click in Memo1")
    walk = TAB_ORDER[1:] + TAB_ORDER[:1]
    for name in walk:
        s.key("Tab")
        app.expect_focus(name, "Tab")
    for name in reversed(TAB_ORDER):
        s.key("shift+Tab")
        app.expect_focus(name, "Shift+Tab")
    # Back on Memo1: Tab to Go, Enter presses it.
    s.key("Tab", "Return")
    target = os.path.join(s.tmp, "keys-out")

    def space_on_save():
        s.key("Tab", "Tab")
        app.expect_focus("Save", "Go, then Tab twice")
        s.key("space")
    app.save_as(target, space_on_save)
    window_e2e.wait_for_bytes(s, target, expected, "the script of Enter on Go, Space on Save")
    # Enter in a memo breaks the line with CR LF.
    app.keys("ctrl+End", "a", "Return", "b")
    app.save(target)
    window_e2e.wait_for_bytes(s, target, expected + b"a\r\nb", "the script with a typed line break")
    app.end()
    print("keyboard: tab order, Enter and Space on buttons, Enter in a memo")


def scenario_bytes(s):
    # The example set named with -t, from a program folder with no templates.
    examples = {n: read(os.path.join(s.args.examples, n)) for n in ("1.s", "2.s", "3.s", "4.s")}
    expected = window_e2e.expected_script(s, examples, "examples-reference")
    app = App(s, "examples-app", {}, args=["-t", windows_path(s.args.examples)])
    app.go()
    out_dir = os.path.join(s.tmp, "examples-out")
    os.makedirs(out_dir)
    target = os.path.join(out_dir, "scene")  # no extension: none may be added
    app.save(target)
    window_e2e.wait_for_bytes(s, target, expected, "the example set's script")
    expect("the files after Save", sorted(os.listdir(out_dir)), ["scene"])
    app.end()

    rng = random.Random(20261215)
    rounds = [window_e2e.TEMPLATES, window_e2e.every_byte_templates()] + [
        window_e2e.random_templates(rng) for _ in range(3)]
    app = App(s, "bytes-app", rounds[0])
    for i, templates in enumerate(rounds):
        for name, data in templates.items():
            write(os.path.join(app.folder, name), data)
        expected = window_e2e.expected_script(s, templates, "bytes-reference-%d" % i)
        target = os.path.join(s.tmp, "bytes-out-%d" % i)
        app.go()
        app.save(target)
        window_e2e.wait_for_bytes(s, target, expected, "the script of byte round %d" % i)
    app.end()
    print("bytes: the example set with -t and %d rounds saved byte for byte" % len(rounds))


def scenario_error(s):
    partial = {k: v for k, v in window_e2e.TEMPLATES.items() if k != "3.s"}
    app = App(s, "error-app", partial)
    app.go()
    box, info = app.error_box("the error box captioned " + PROGRAM_TITLE)
    expect_message(info, "Cannot open file %s." % windows_path(os.path.join(app.folder, "3.s")))
    app.close_box(box)

    # The program goes on: with 3.s back, Go gives the whole script, and
    # Save replaces an existing file without asking.
    write(os.path.join(app.folder, "3.s"), window_e2e.TEMPLATES["3.s"])
    expected = window_e2e.expected_script(s, window_e2e.TEMPLATES, "error-reference")
    target = os.path.join(s.tmp, "error-out.s")
    write(target, b"old content\r\n")
    app.go()
    app.save(target)
    window_e2e.wait_for_bytes(s, target, expected, "the script saved after the error")

    # The dialog proposes the last file again, in its folder; Escape cancels
    # and leaves the file as it was.
    app.control("Save")
    dialog = app.other_window("the save dialog")
    caption = s.xdo("getwindowname", str(dialog)).strip()
    shown = s.wait_for("the probe to see the save dialog", lambda: [
        w for w in s.probe(caption) if w["xid"] == dialog])[0]
    texts = [c["text"] for c in shown["controls"] if c["visible"]]
    for proposed in (os.path.basename(target), os.path.basename(s.tmp)):
        if proposed not in texts:
            raise Failure("the save dialog does not propose %r: %s" % (proposed, texts))
    s.focus(dialog)
    s.key("Escape")
    app.wait_gone(dialog, "the cancelled save dialog")
    expect("the file after a cancelled Save", read(target), expected)

    # A read-only file cannot be replaced: the box, the old file kept,
    # nothing left beside it.
    folder = os.path.join(s.tmp, "readonly")
    os.makedirs(folder)
    readonly = os.path.join(folder, "kept.s")
    write(readonly, b"keep")
    os.chmod(readonly, 0o444)
    app.save(readonly)
    box, info = app.error_box("the error box of the failed Save")
    expect_message(info, "Cannot create file %s." % windows_path(readonly))
    app.close_box(box)
    expect("the read-only file", read(readonly), b"keep")
    expect("the read-only file's folder", os.listdir(folder), ["kept.s"])
    app.end()
    print("error: boxes captioned %s for a missing template and a failed Save" % PROGRAM_TITLE)


def scenario_clipboard(s):
    window_e2e.scenario_clipboard(s, make_app=App, save="save", end_windows=True)


def scenario_search(s):
    window_e2e.scenario_search(s, make_app=App, save="save", end_windows=True)


def scenario_large(s):
    templates = window_e2e.large_templates()
    expected = window_e2e.expected_script(s, templates, "large-reference")
    app = App(s, "large-app", templates)
    app.go()
    target = os.path.join(s.tmp, "large-out.s")
    app.save(target)
    window_e2e.wait_for_bytes(s, target, expected, "the large script")
    app.end()
    print("large: %d lines (%d bytes) saved byte for byte"
          % (expected.count(b"\r\n"), len(expected)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--wine", default="wine")
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()
    if not os.path.isfile(args.app):
        print("skipped: %s is not built" % args.app)
        return 77
    missing = [t for t in ("Xvfb", "xdotool", "xprop", "wineserver") if not shutil.which(t)]
    if missing:
        print("FAILED: not installed:", " ".join(missing))
        return 1
    args.cli = args.reference  # window_e2e's helpers take the reference from here

    return window_e2e.run_scenarios(
        WineSession(args, args.wine, args.prefix, args.probe, TOTAL_BUDGET), args.keep, [
            scenario_layout, scenario_keyboard, scenario_bytes, scenario_error,
            scenario_clipboard, scenario_search, scenario_large])


if __name__ == "__main__":
    sys.exit(main())
