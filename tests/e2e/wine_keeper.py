"""Wine's server and services kept up for the many short runs of a test.

Wine starts its server and services (services.exe, winedevice.exe, ...) with
the first program of a prefix and stops them a few seconds after the last.
Two things go wrong when a test simply runs its programs one after another:

- the services inherit the standard handles of the program that started
  them and hold them until the server stops. When that program is one whose
  output the test reads through pipes, reading to the end waits for the
  server, not the program: the run seems to hang. Which program starts them
  is a race as soon as two programs start together, so it depends on the
  load of the machine;
- each stop and start costs seconds, and a program started while the
  server is stopping may meet it half gone.

WineKept starts a console (cmd, waiting on its input) with no handle of the
test's and waits until it answers, so the server and services are up, and
started with none of the test's pipes, before the first run of the test,
and stay up until the end. A server already up (scripts/windows.sh keeps one
for its whole run) is simply used.

A program that the server kills (`wineserver -k`, or a server shutting down
with the program still in it) ends with status 1 and prints nothing; a
failed test says so, and whether the server it started with is still the
one up (server_report).
"""

import os
import re
import select
import subprocess
import time

BOOT_TIMEOUT = 300  # seconds; a prefix's first start on a busy machine takes minutes


def prefix_server(prefix):
    """The pid of the Wine server of `prefix`, None when none is up: the
    wineserver that holds the lock in a folder named by the prefix folder's
    device and inode (wherever this Wine keeps that folder; the server works
    in it too, but not while it reads or writes the registry)."""
    st = os.stat(prefix)
    lock = "/server-%x-%x/lock" % (st.st_dev, st.st_ino)
    for pid in os.listdir("/proc"):
        try:
            if not pid.isdigit() or open("/proc/%s/comm" % pid).read().strip() not in (
                    "wineserver", "wineserver64"):
                continue
            for fd in os.listdir("/proc/%s/fd" % pid):
                if os.readlink("/proc/%s/fd/%s" % (pid, fd)).endswith(lock):
                    return int(pid)
        except OSError:
            pass
    return None


class WineKept:
    def __init__(self, wine, cwd=None):
        """`wine`: the command that starts a Windows program (the emulator),
        which names the prefix as WINEPREFIX=... or takes it from the
        environment."""
        self.wine = list(wine)
        self.cwd = cwd
        self.console = None
        given = [a for a in self.wine if a.startswith("WINEPREFIX=")]
        self.prefix = (given[-1].split("=", 1)[1] if given else
                       os.environ.get("WINEPREFIX", os.path.expanduser("~/.wine")))
        self.server = None

    def start(self):
        """Returns once the console answers; raises RuntimeError when it
        does not within BOOT_TIMEOUT."""
        # Its output goes to a pipe of its own, read only up to the answer:
        # the services it may start hold that pipe, never one the test reads
        # to its end.
        self.console = subprocess.Popen(self.wine + ["cmd"], cwd=self.cwd,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
        self.console.stdin.write(b"echo wine-kept-ready\r\n")
        self.console.stdin.flush()
        deadline = time.monotonic() + BOOT_TIMEOUT
        seen = b""
        # The answer comes alone on its line or after the prompt ("Z:\\...>").
        while not re.search(rb"(^|>)wine-kept-ready\r?$", seen, re.MULTILINE):
            left = deadline - time.monotonic()
            if left <= 0 or self.console.poll() is not None:
                why = ("timed out" if left <= 0 else
                       "exit status %d" % self.console.returncode)
                self.stop()
                raise RuntimeError("Wine's console did not start (%s)" % why)
            if select.select([self.console.stdout], [], [], min(left, 1.0))[0]:
                chunk = os.read(self.console.stdout.fileno(), 4096)
                seen = (seen + chunk)[-4096:]
        self.server = prefix_server(self.prefix)
        return self

    def server_report(self):
        """One sentence on the prefix's server now against the one the console
        met at start, for a failed test's report."""
        now = prefix_server(self.prefix)
        if now is None:
            state = "no Wine server is up for %s" % self.prefix
        elif now == self.server:
            state = "the Wine server of %s is the one up at the start" % self.prefix
        else:
            state = "the Wine server of %s was replaced since the start" % self.prefix
        return state + " (a program its server kills ends with status 1, printing nothing)"

    def stop(self):
        """Lets the console end, and with it the server a few seconds later
        unless another program keeps it."""
        if self.console is None:
            return
        try:
            self.console.stdin.close()
        except OSError:
            pass
        try:
            self.console.wait(timeout=BOOT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.console.kill()
            self.console.wait()
        # The services may hold its pipe: closed here, not read to its end.
        self.console.stdout.close()
        self.console = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        return False
