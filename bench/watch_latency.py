#!/usr/bin/env python3
"""How soon cubegen-cli --watch has the script written again after a template
changes: from just before the change to the run's line on standard error,
which the watch writes once the file is saved (and the check done).

A watch follows a copy of a template set (default: the examples); 4.s is
changed RUNS times saved by a rename (as many editors save) and RUNS times
written in place, alternately, each change waiting for the run before it.
Prints min / median / max in ms for each kind.

Usage: watch_latency.py [--runs N] [--templates DIR] CUBEGEN_CLI [-- wine [ARG...]]
"""

import argparse
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RUN_LINE = re.compile(rb"^\d\d:\d\d:\d\d .*: (\d+) lines, \d+ bytes; check: ")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--templates", default=os.path.join(here, "..", "examples", "templates"))
    parser.add_argument("cli")
    parser.add_argument("wine", nargs="*")
    args = parser.parse_args()

    def shown(path):
        return "Z:" + os.path.abspath(path).replace("/", "\\") if args.wine else path

    work = tempfile.mkdtemp(prefix="cubegen_watch_bench_")
    folder = os.path.join(work, "set")
    os.makedirs(folder)
    for name in ("1.s", "2.s", "3.s", "4.s"):
        shutil.copy(os.path.join(args.templates, name), folder)
    four = open(os.path.join(folder, "4.s"), "rb").read()
    watch = subprocess.Popen(
        args.wine + [args.cli, "--watch", "-o", shown(os.path.join(work, "cube.s")),
                     "-t", shown(folder)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    pending = b""

    def next_run():
        """Waits for the next run's line; returns the time it came and the
        script's number of lines."""
        nonlocal pending
        while True:
            while b"\n" not in pending:
                if not select.select([watch.stderr], [], [], 60)[0]:
                    sys.exit("watch_latency: no line from the watch within 60 s")
                chunk = os.read(watch.stderr.fileno(), 4096)
                if not chunk:
                    sys.exit("watch_latency: the watch ended")
                pending += chunk
            line, pending = pending.split(b"\n", 1)
            match = RUN_LINE.match(line)
            if match:
                return time.monotonic(), int(match.group(1))
            if b" unchanged: " in line:
                sys.exit("watch_latency: a run failed: " + line.decode(errors="replace"))

    def by_rename(data):
        with open(os.path.join(folder, "4.s.new"), "wb") as f:
            f.write(data)
        os.replace(os.path.join(folder, "4.s.new"), os.path.join(folder, "4.s"))

    def in_place(data):
        with open(os.path.join(folder, "4.s"), "wb") as f:
            f.write(data)

    kinds = {"saved by a rename": (by_rename, []), "written in place": (in_place, [])}
    try:
        _, lines = next_run()
        for run in range(2 * args.runs):
            # Every change gives another script: one line more or less per cube.
            data = four + (b"# changed\r\n" if run % 2 == 0 else b"")
            expected = lines + (27 if run % 2 == 0 else -27)
            change, times = list(kinds.values())[run % 2]
            before = time.monotonic()
            change(data)
            came, lines = next_run()
            # A run of an edit in place seen half done: the next one is its end.
            while lines != expected:
                came, lines = next_run()
            times.append((came - before) * 1000)
    finally:
        watch.terminate()
        watch.wait()
        shutil.rmtree(work, ignore_errors=True)
    system = "Wine" if args.wine else "Linux"
    for kind, (_, times) in kinds.items():
        print(f"{system}, 4.s {kind}: min {min(times):.1f} ms, median "
              f"{statistics.median(times):.1f} ms, max {max(times):.1f} ms ({len(times)} runs)")


if __name__ == "__main__":
    main()
