#!/usr/bin/env python3
"""Tests the Windows packages under Wine, held to the Linux build's script.

zip:       the portable zip unpacked: the programs, the example set beside
           them, the licence and README with CR LF line ends; its command,
           given no -t and started from another folder, writes the example
           set's script.
installer: the installer asks for no administrator rights and, run with /S,
           puts the programs into %LOCALAPPDATA%\\Programs\\cubegen\\bin and
           the example set into share\\cubegen\\templates there, so that the
           installed command given no -t writes the example script, and a set
           of the user's own in %APPDATA%\\cubegen\\templates comes first; the
           Start-menu shortcut in the user's Programs folder starts the
           window; the uninstaller is registered under HKEY_CURRENT_USER, and
           nothing is written for all users. With the window open, neither
           an upgrade nor the uninstaller touches a file (status 2); closed,
           the upgrade gives the same files in the same folder with one
           entry in the list of apps, and an install into another folder
           takes the first copy away, its PATH entry too. The registered
           quiet uninstall then leaves nothing of the program (folders,
           shortcut, key) and the PATH as it was.

Usage: windows_packages_wine_e2e.py zip|installer --package FILE
           --reference linux/cubegen-cli --examples DIR [--programs NAME...]
           [--start-program NAME] -- wine [ARG...]
The command after "--" starts a Windows program (the build's emulator).
Exit status 0 on success, 1 on a failed check.
"""

import argparse
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from expect import Failure, expect  # noqa: E402
from wine_keeper import WineKept  # noqa: E402

TIMEOUT = 120  # seconds for one run; a fresh Wine prefix alone takes several
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\cubegen"
TEMPLATES = ("1.s", "2.s", "3.s", "4.s")
# Where the test installs a second time, instead of the registered folder;
# without a space, as Wine would quote it and /D= takes no quotes.
OTHER_FOLDER = r"{LOCALAPPDATA}\Elsewhere\cubegen"


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Wine:
    """Windows programs run under the build's emulator, from `cwd`."""

    def __init__(self, command, cwd):
        self.command = command
        self.cwd = cwd

    def run(self, *args):
        done = subprocess.run(self.command + list(args), cwd=self.cwd,
                              capture_output=True, timeout=TIMEOUT)
        return done.returncode, done.stdout, done.stderr

    def run_quietly(self, *args):
        """Runs a program whose output does not matter, such as the installer,
        and returns its exit status. Its standard handles are not the test's
        pipes: Wine's desktop process, which its first window starts, would
        inherit them and hold them open long after the program has ended."""
        return subprocess.run(self.command + list(args), cwd=self.cwd, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=TIMEOUT).returncode

    def variables(self, *names):
        """Environment variables as Windows programs see them."""
        code, out, err = self.run("cmd", "/c", "&".join(f"echo %{n}%" for n in names))
        values = out.decode().splitlines()
        if code != 0 or len(values) != len(names):
            raise Failure(f"cmd echo: {code} {out!r} {err!r}")
        return dict(zip(names, values))

    def unix_path(self, path):
        code, out, _ = self.run("winepath", "-u", path)
        if code != 0 or not out.strip():
            raise Failure(f"winepath -u {path} failed")
        return out.decode().strip()

    def registry(self, key):
        """The values of a registry key by name, or None when it is missing."""
        code, out, _ = self.run("reg", "query", key)
        if code != 0:
            return None
        values = {}
        for line in out.decode(errors="replace").splitlines():
            match = re.match(r"^\s+(\S+)\s+REG_\w+\s+(.*)$", line)
            if match:
                values[match.group(1)] = match.group(2)
        return values


def tree(folder):
    """Every file under `folder` and its bytes, by path relative to it."""
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            files[os.path.relpath(path, folder)] = read(path)
    return files


class RunningWindow:
    """The installed window, open until closed as a user closes it."""

    def __init__(self, wine, exe):
        self.wine = wine
        self.process = subprocess.Popen(wine.command + [exe], cwd=wine.cwd,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.name = exe.rsplit("\\", 1)[-1]
        # Open once X shows its own window ("Form1") on Wine's display: the
        # display is shared with the window's other tests, whose windows are
        # captioned Form1 too, so the window is asked for by its process.
        deadline = time.monotonic() + TIMEOUT
        while not self.shown(exe):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise Failure(f"{self.name} showed no window")
            time.sleep(0.2)

    @staticmethod
    def shown(exe):
        """Whether the program started from `exe` shows its window. The wine
        launcher becomes the program, its command line's first word the
        program's Windows path, and its windows carry that process's id."""
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                first = open(f"/proc/{pid}/cmdline", "rb").read().split(b"\0")[0]
            except OSError:
                continue
            if first.decode(errors="replace").lower() == exe.lower() and subprocess.run(
                    ["xdotool", "search", "--pid", pid, "--name", "^Form1$"],
                    env=dict(os.environ, DISPLAY=os.environ["CUBEGEN_WINE_DISPLAY"]),
                    capture_output=True).stdout.strip():
                return True
        return False

    def close(self):
        """Closes its window (taskkill without /f asks as the close button
        does, once the window is there) and waits for the program to end."""
        deadline = time.monotonic() + TIMEOUT
        while self.wine.run("taskkill", "/im", self.name)[0] != 0:
            if self.process.poll() is not None or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        expect(f"{self.name} closed", self.process.wait(timeout=TIMEOUT), 0)


def expected_script(args, folder):
    """The Linux build's script of the set in `folder`."""
    done = subprocess.run([args.reference, "--templates", folder],
                          capture_output=True, timeout=TIMEOUT)
    expect(f"Linux build on {folder}", (done.returncode, done.stderr), (0, b""))
    return done.stdout


def shortcut_target(data):
    """The target path a shell link (.lnk) names: the local base path and the
    common suffix in its LinkInfo structure."""
    expect("shell link header", data[:4], b"L\0\0\0")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    pos = 0x4C
    if flags & 0x1:  # a target ID list comes first: skip it
        pos += 2 + struct.unpack_from("<H", data, pos)[0]
    if not flags & 0x2:
        raise Failure("the shortcut holds no LinkInfo")
    info_flags, _, base, _, suffix = struct.unpack_from("<IIIII", data, pos + 8)
    if not info_flags & 0x1:
        raise Failure("the shortcut names no local path")

    def string(offset):
        start = pos + offset
        return data[start:data.index(b"\0", start)].decode("latin-1")

    return string(base) + string(suffix)


def test_zip(args, wine, work):
    unpacked = os.path.join(work, "unpacked")
    with zipfile.ZipFile(args.package) as archive:
        archive.extractall(unpacked)
    expect("the zip's top", os.listdir(unpacked), [os.path.basename(args.package)[:-4]])
    folder = os.path.join(unpacked, os.listdir(unpacked)[0])
    expect("the zip's files", sorted(os.listdir(folder)),
           sorted([p + ".exe" for p in args.programs] + list(TEMPLATES)
                  + [os.path.basename(t) for t in args.texts]))
    for name in TEMPLATES:
        expect(f"the zip's {name}", read(os.path.join(folder, name)),
               read(os.path.join(args.examples, name)))
    # Text for Notepad: every line ends in CR LF.
    for name in (os.path.basename(t) for t in args.texts):
        text = read(os.path.join(folder, name))
        expect(f"{name}: lone LF or CR", re.findall(rb"\r(?!\n)|(?<!\r)\n", text), [])
    expect("cubegen-cli.exe with no -t",
           wine.run(os.path.join(folder, "cubegen-cli.exe")),
           (0, expected_script(args, args.examples), b""))


def shortcut_working_folder(data):
    """The folder a shell link (.lnk) starts its program in: the working
    folder among the strings after the LinkInfo, or None."""
    flags = struct.unpack_from("<I", data, 0x14)[0]
    pos = 0x4C
    if flags & 0x1:
        pos += 2 + struct.unpack_from("<H", data, pos)[0]
    if flags & 0x2:
        pos += struct.unpack_from("<I", data, pos)[0]
    unicode = flags & 0x80
    # The strings, each present when its flag is: name, relative path,
    # working folder, arguments, icon.
    for flag in (0x4, 0x8, 0x10, 0x20, 0x40):
        if not flags & flag:
            continue
        count = struct.unpack_from("<H", data, pos)[0]
        size = count * (2 if unicode else 1)
        text = data[pos + 2:pos + 2 + size].decode("utf-16-le" if unicode else "latin-1")
        if flag == 0x10:
            return text.rstrip("\0")  # Wine counts the terminating NUL too
        pos += 2 + size
    return None


def test_installer(args, wine, work):
    installer = read(args.package)
    # The manifest that tells Windows to run it as the user is, never asking
    # for an administrator.
    expect("installer's requested level",
           re.findall(rb'requestedExecutionLevel level="(\w+)"', installer), [b"asInvoker"])

    env = wine.variables("LOCALAPPDATA", "APPDATA", "ProgramData", "ProgramFiles", "TEMP")
    install = env["LOCALAPPDATA"] + r"\Programs\cubegen"
    other = OTHER_FOLDER.format(**env)
    shortcut = env["APPDATA"] + r"\Microsoft\Windows\Start Menu\Programs\cubegen.lnk"
    user_set = env["APPDATA"] + r"\cubegen"
    unix = {name: wine.unix_path(path) for name, path in (
        ("install", install), ("other", other), ("shortcut", shortcut),
        ("user_set", user_set),
        ("temp", env["TEMP"]),
        ("all_users_shortcut",
         env["ProgramData"] + r"\Microsoft\Windows\Start Menu\Programs\cubegen.lnk"),
        ("program_files", env["ProgramFiles"] + r"\cubegen"))}
    # What an earlier run that failed half-way may have left.
    for what in ("install", "other", "shortcut", "user_set", "all_users_shortcut",
                 "program_files"):
        if os.path.lexists(unix[what]):
            print(f"removing {unix[what]}, left by an earlier run")
            if os.path.isdir(unix[what]):
                shutil.rmtree(unix[what])
            else:
                os.remove(unix[what])
    for root in ("HKCU", "HKLM"):
        if wine.registry(f"{root}\\{UNINSTALL_KEY}") is not None:
            print(f"removing {root}\\{UNINSTALL_KEY}, left by an earlier run")
            wine.run("reg", "delete", f"{root}\\{UNINSTALL_KEY}", "/f")
    temp_before = set(os.listdir(unix["temp"]))
    examples_script = expected_script(args, args.examples)
    # The user's PATH before: its parts must stay as they are, in place.
    user_path = r"C:\before;;%USERPROFILE%\tools"
    expect("setting the user's PATH", wine.run_quietly(
        "reg", "add", "HKCU\\Environment", "/v", "Path", "/t", "REG_EXPAND_SZ",
        "/d", user_path, "/f"), 0)

    expect("installer /S", wine.run_quietly(args.package, "/S"), 0)
    installed = lambda *parts: os.path.join(unix["install"], *parts)
    for program in args.programs:
        if not os.path.isfile(installed("bin", program + ".exe")):
            raise Failure(f"bin\\{program}.exe is not installed")
    for name in TEMPLATES:
        expect(f"installed share\\cubegen\\templates\\{name}",
               read(installed("share", "cubegen", "templates", name)),
               read(os.path.join(args.examples, name)))
        if os.path.lexists(installed("bin", name)):
            raise Failure(f"{name} is installed beside the programs")
    expect("the user's PATH after installing",
           wine.registry("HKCU\\Environment").get("Path", "").lower(),
           (user_path + ";" + install + "\\bin").lower())
    cli = install + r"\bin\cubegen-cli.exe"
    expect("installed cubegen-cli.exe with no -t", wine.run(cli), (0, examples_script, b""))

    # The user's own set comes before the example set.
    own = os.path.join(work, "own")
    os.makedirs(own)
    for name in TEMPLATES:
        text = read(os.path.join(args.examples, name))
        with open(os.path.join(own, name), "wb") as f:
            f.write(text + b"; my own " + name.encode() + b"\r\n")
    own_script = expected_script(args, own)
    shutil.copytree(own, os.path.join(unix["user_set"], "templates"))
    try:
        expect("installed cubegen-cli.exe with a set in %APPDATA%",
               wine.run(cli), (0, own_script, b""))
    finally:
        shutil.rmtree(unix["user_set"])

    # The Start-menu entry, in the user's own Start menu, starts the window.
    if not os.path.isfile(unix["shortcut"]):
        raise Failure(f"no Start-menu shortcut {shortcut}")
    expect("the shortcut's target", shortcut_target(read(unix["shortcut"])).lower(),
           (install + "\\bin\\" + args.start_program + ".exe").lower())
    folders = wine.registry(
        r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders") or {}
    expect("the folder the shortcut starts in",
           (shortcut_working_folder(read(unix["shortcut"])) or "").lower(),
           folders.get("Personal", "(no Documents folder)").lower())

    # Registered for the user alone; nothing written for all users.
    values = wine.registry("HKCU\\" + UNINSTALL_KEY)
    if values is None:
        raise Failure("no uninstall key in HKEY_CURRENT_USER")
    expect("registered name", values.get("DisplayName"), "cubegen")
    expect("registered folder", values.get("InstallLocation", "").lower(), install.lower())
    expect("registered uninstaller", values.get("UninstallString", "").lower(),
           f'"{install}\\Uninstall.exe"'.lower())
    expect("uninstall key in HKEY_LOCAL_MACHINE", wine.registry("HKLM\\" + UNINSTALL_KEY), None)
    for what in ("all_users_shortcut", "program_files"):
        if os.path.lexists(unix[what]):
            raise Failure(f"the installer wrote {unix[what]}")

    # The window's steps need the display Wine's desktop is on, which
    # scripts/windows.sh names.
    if "cubegen" in args.programs and os.environ.get("CUBEGEN_WINE_DISPLAY"):
        values = upgrade_and_move(args, wine, unix, install, other, user_path)

    # The quiet uninstall as the list of apps runs it. The uninstaller copies
    # itself into %TEMP%, starts the copy and returns at once: wait for the
    # copy to finish its work.
    quiet = values.get("QuietUninstallString", "")
    match = re.fullmatch(r'"([^"]+)"\s+(/S)', quiet)
    if not match:
        raise Failure(f"registered quiet uninstall: {quiet!r}")
    expect("uninstaller /S", wine.run_quietly(match.group(1), match.group(2)), 0)
    deadline = time.monotonic() + 60
    while True:
        left = [unix[w] for w in ("install", "other", "shortcut") if os.path.lexists(unix[w])]
        if wine.registry("HKCU\\" + UNINSTALL_KEY) is not None:
            left.append("HKCU\\" + UNINSTALL_KEY)
        if not left:
            break
        if time.monotonic() > deadline:
            raise Failure(f"left after uninstalling: {left}")
        time.sleep(0.5)
    expect("the user's PATH after uninstalling",
           wine.registry("HKCU\\Environment").get("Path"), user_path)
    wine.run_quietly("reg", "delete", "HKCU\\Environment", "/v", "Path", "/f")
    # The copy in %TEMP%, which Windows removes at the next start: removed here
    # so that the test prefix does not gather them.
    for name in set(os.listdir(unix["temp"])) - temp_before:
        if name.startswith("~nsu"):
            shutil.rmtree(os.path.join(unix["temp"], name), ignore_errors=True)


def installed(wine, folder):
    """What an install consists of: the files in `folder` (by a digest of
    their bytes), the registration, the user's PATH."""
    return ({name: hashlib.sha256(data).hexdigest() for name, data in tree(folder).items()},
            wine.registry("HKCU\\" + UNINSTALL_KEY), wine.registry("HKCU\\Environment").get("Path"))


def upgrade_and_move(args, wine, unix, install, other, user_path):
    """With the window open, an upgrade and the uninstaller both refuse and
    change nothing; once it is closed, the upgrade leaves what the first
    install made, and an install into another folder moves it there whole.
    Returns the registration then."""
    first = installed(wine, unix["install"])
    uninstaller = install + r"\Uninstall.exe"
    window = RunningWindow(wine, install + r"\bin\cubegen.exe")
    try:
        expect("upgrade /S with the window open", wine.run_quietly(args.package, "/S"), 2)
        expect("what the refused upgrade left", installed(wine, unix["install"]), first)
        # Run in place (_?=), the uninstaller's status is the test's to see.
        expect("uninstaller /S with the window open",
               wine.run_quietly(uninstaller, "/S", "_?=" + install), 2)
        expect("what the refused uninstall left", installed(wine, unix["install"]), first)
    finally:
        window.close()
    expect("upgrade /S", wine.run_quietly(args.package, "/S"), 0)
    expect("what the upgrade left", installed(wine, unix["install"]), first)

    # Installed elsewhere: the first copy goes, with its PATH entry; the
    # list of apps names the new folder, and a later install without /D=
    # goes there too.
    expect("install /S into another folder",
           wine.run_quietly(args.package, "/S", "/D=" + other), 0)
    for again in ("", " again"):
        if os.path.lexists(unix["install"]):
            raise Failure(f"left in the first folder: {sorted(tree(unix['install']))}")
        files, values, path = installed(wine, unix["other"])
        expect(f"the files in the other folder{again}", sorted(files), sorted(first[0]))
        expect(f"registered folder{again}", values.get("InstallLocation", "").lower(),
               other.lower())
        expect(f"the user's PATH{again}", path.lower(), (user_path + ";" + other + "\\bin").lower())
        expect(f"the shortcut's target{again}", shortcut_target(read(unix["shortcut"])).lower(),
               (other + "\\bin\\" + args.start_program + ".exe").lower())
        if not again:
            expect("install /S with a copy in another folder", wine.run_quietly(args.package, "/S"), 0)
    return values


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("form", choices=("zip", "installer"))
    parser.add_argument("--package", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--programs", nargs="+", default=["cubegen", "cubegen-cli"])
    parser.add_argument("--start-program", default="cubegen")
    parser.add_argument("--texts", nargs="+", default=["LICENSE.txt", "README.txt"],
                        help="the text files the packages carry beside the programs")
    parser.add_argument("wine", nargs="+")
    args = parser.parse_args()
    args.package = os.path.abspath(args.package)

    work = tempfile.mkdtemp(prefix=f"cubegen_{args.form}_")
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(elsewhere)
    wine = Wine(args.wine, elsewhere)
    kept = WineKept(wine.command, elsewhere).start()
    try:
        (test_zip if args.form == "zip" else test_installer)(args, wine, work)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        print(kept.server_report(), file=sys.stderr)
        return 1
    finally:
        kept.stop()
        shutil.rmtree(work, ignore_errors=True)
    print(f"the {args.form} under Wine: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
