#!/usr/bin/env python3
"""cubegen-cli --watch end to end, on Linux or (after "--") under Wine.

A template author's session: the watch writes the script of the example
set; a template saved by a rename (as many editors save) and one written in
place each give the new script; removing 2.s fails the run, which says so
and keeps the file; putting it back mends it. SIGINT and SIGTERM end the
watch with nothing but the script left in the target's folder, and nothing
ever reaches standard output. Every script is held byte for byte to the
command's plain run (the Linux build's under Wine).

Nothing here waits for time to pass: each step waits for the line the watch
writes when its run is over, bounded only against a hang.

Usage: cli_watch_e2e.py --cli cubegen-cli --examples DIR
                        [--reference linux/cubegen-cli] [-- wine [ARG...]]
Exit status 0 on success, 1 on a failed check.
"""

import argparse
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from expect import Failure, expect  # noqa: E402
from wine_keeper import WineKept  # noqa: E402

TIMEOUT = 60  # seconds for one line; a busy machine under Wine is slow
RUN_LINE = re.compile(r"^\d\d:\d\d:\d\d (.*): (\d+) lines, (\d+) bytes; check: (.*)$")
TEMPLATES = ("1.s", "2.s", "3.s", "4.s")


class Watch:
    """A running watch and the lines it writes on standard error."""

    def __init__(self, command):
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.pending = b""

    def line(self):
        """The next line on standard error, without its line break."""
        while b"\n" not in self.pending:
            ready = select.select([self.process.stderr], [], [], TIMEOUT)[0]
            chunk = os.read(self.process.stderr.fileno(), 4096) if ready else b""
            if not chunk:
                raise Failure("no further line from the watch; so far: %r" % self.pending)
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return line.rstrip(b"\r").decode("utf-8", "replace")

    def run_line(self, lines):
        """The next line that reports a run that wrote `lines` lines; the
        runs before it (an edit in place seen half done) are passed over."""
        while True:
            line = self.line()
            match = RUN_LINE.match(line)
            if match and int(match.group(2)) == lines:
                return match

    def end(self, sig):
        self.process.send_signal(sig)
        status = self.process.wait(timeout=TIMEOUT)
        out = self.process.stdout.read()
        self.process.stdout.close()
        self.process.stderr.close()
        return status, out

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--reference", help="the command whose plain run is the reference")
    parser.add_argument("wine", nargs="*")
    args = parser.parse_args()
    reference = args.reference or args.cli
    wine = args.wine

    def shown(path):
        """A path as the program takes and names it: under Wine, drive Z:."""
        return "Z:" + os.path.abspath(path).replace("/", "\\") if wine else path

    work = tempfile.mkdtemp(prefix="cubegen_watch_")
    kept = WineKept(wine).start() if wine else None
    watches = []
    try:
        folder = os.path.join(work, "set")
        target_dir = os.path.join(work, "out")
        os.makedirs(folder)
        os.makedirs(target_dir)
        for name in TEMPLATES:
            shutil.copy(os.path.join(args.examples, name), folder)
        target = os.path.join(target_dir, "cube.s")

        def script():
            done = subprocess.run([reference, "-t", folder], capture_output=True, timeout=TIMEOUT)
            expect("the plain run", (done.returncode, done.stderr), (0, b""))
            return done.stdout

        def start():
            watch = Watch(wine + [args.cli, "--watch", "-o", shown(target), "-t", shown(folder)])
            watches.append(watch)
            expect("first line", watch.line(), f"Watching {shown(folder)} (Ctrl+C ends).")
            return watch

        def wrote(watch, what):
            """Waits for the run that writes the set's script, then checks
            the file and the figures the line gives."""
            expected = script()
            match = watch.run_line(expected.count(b"\n"))
            expect(f"{what}: the line", (match.group(1), int(match.group(3)), match.group(4)),
                   (shown(target), len(expected), "all 716 names mentioned"))
            expect(f"{what}: the file", open(target, "rb").read(), expected)

        def save_by_rename(name, data):
            with open(os.path.join(folder, name + ".new"), "wb") as f:
                f.write(data)
            os.replace(os.path.join(folder, name + ".new"), os.path.join(folder, name))

        watch = start()
        wrote(watch, "the examples")
        four = open(os.path.join(folder, "4.s"), "rb").read()
        save_by_rename("4.s", four + b"# one more line for each cube\r\n")
        wrote(watch, "4.s saved by a rename")
        with open(os.path.join(folder, "1.s"), "ab") as f:
            f.write(b"# a line at the top\r\n# and another\r\n")
        wrote(watch, "1.s written in place")

        # Broken: the run says why, the file stays as the last run wrote it.
        good = open(target, "rb").read()
        os.rename(os.path.join(folder, "2.s"), os.path.join(work, "2.s"))
        line = watch.line()
        while RUN_LINE.match(line):  # a late run of the edit before
            line = watch.line()
        two = shown(os.path.join(folder, "2.s"))
        missing = re.escape(f"{shown(target)} unchanged: Cannot open file {two}")
        if not re.match(r"^\d\d:\d\d:\d\d " + missing + r": .+\.$", line):
            raise Failure(f"the broken run's line: {line!r}")
        expect("the broken run: the file", open(target, "rb").read(), good)
        expect("the broken run: the target's folder", os.listdir(target_dir), ["cube.s"])
        os.rename(os.path.join(work, "2.s"), os.path.join(folder, "2.s"))
        wrote(watch, "2.s back")

        # Ended by each signal: nothing beside the file, nothing on stdout.
        # Under Wine a SIGINT is the console's Ctrl+C; SIGTERM ends a Windows
        # program at once, as TerminateProcess does.
        for sig in (signal.SIGINT, signal.SIGTERM):
            status, out = watch.end(sig)
            # Wine's exit status is the low byte of Windows' code for a
            # program that Ctrl+C ended (STATUS_CONTROL_C_EXIT).
            expect(f"{sig.name}: the status", status,
                   0xC000013A & 0xFF if wine and sig == signal.SIGINT else -sig)
            expect(f"{sig.name}: standard output", out, b"")
            expect(f"{sig.name}: the target's folder", os.listdir(target_dir), ["cube.s"])
            expect(f"{sig.name}: the file", open(target, "rb").read(), script())
            if sig == signal.SIGINT:
                watch = start()
                wrote(watch, "watching again")
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        if kept:
            print(kept.server_report(), file=sys.stderr)
        return 1
    finally:
        for watch in watches:
            watch.kill()
        if kept:
            kept.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("cubegen-cli --watch: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
