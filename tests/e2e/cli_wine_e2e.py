#!/usr/bin/env python3
"""Runs the Windows build of cubegen-cli under Wine and holds it to the Linux build.

The program is copied into a folder whose name needs Unicode, beside a
template set, and started from another folder. Checked: the script's bytes
equal the Linux build's (the example set, a random set; standard output and
--output), by default from the program's own folder and with --templates;
--where against the Linux build; --init into a new folder and refused over
a set; exit codes; the messages for a missing template, a read-only target, a
missing folder and, as root, a full disk, each with the system's reason,
the old file kept and no temporary file left; a reader that stops early
ending the command quietly with status 141.

The window program, when given, answers -V, -h and a -t that names no
folder on the standard handles it was given, before any window opens.

Usage: cli_wine_e2e.py --cli cubegen-cli.exe --reference linux/cubegen-cli
                       --examples DIR [--window cubegen.exe] -- wine [ARG...]
The command after "--" starts a Windows program (the build's emulator).
Exit status 0 on success, 1 on a failed check.
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from expect import Failure, expect  # noqa: E402
from wine_keeper import WineKept  # noqa: E402

TIMEOUT = 120  # seconds for one run; a fresh Wine prefix alone takes several


def windows_path(path):
    """The path Wine gives a Unix path: its drive Z: is the Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def run(command, cwd):
    done = subprocess.run(command, cwd=cwd, capture_output=True, timeout=TIMEOUT)
    return done.returncode, done.stdout, done.stderr


def reasoned(result):
    """A failed run's result with the system's reason at the end of its error
    line put as "*": the reason is in the system's words, which differ
    between Windows, Wine and Linux."""
    code, out, err = result
    return code, out, re.sub(rb": [^:\r\n]+\.\r\n$", b": *.\r\n", err)


def names(folder):
    return sorted(os.listdir(folder))


def random_templates(rng):
    """Four templates of random lines: every kind of line break, 8-bit bytes,
    long lines, placeholders c1 in and around words, and no final break."""
    alphabet = [b"c1", b"c12", b"xc1", b" ", b"\t", b"\xff", b"\xe9", b"\xc3\xa9",
                b"\xe2\x82\xac", b"proc", b"%eden", b"1.0", b"\\", b"/"]
    breaks = [b"\r\n", b"\n", b"\r"]
    sets = {}
    for name in ("1.s", "2.s", "3.s", "4.s"):
        lines = []
        for _ in range(rng.randint(0, 40)):
            length = rng.choice([0, 1, 5, 20, 3000])
            lines.append(b"".join(rng.choice(alphabet) for _ in range(length)))
        text = b"".join(line + rng.choice(breaks) for line in lines)
        if lines and rng.random() < 0.5:
            text = text[: -1]  # a CR LF cut to CR, or no final break at all
        sets[name] = text
    return sets


def write_set(folder, templates):
    os.makedirs(folder, exist_ok=True)
    for name, data in templates.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--window", help="cubegen.exe, whose command line is checked too")
    parser.add_argument("wine", nargs="+")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="cubegen_wine_")
    full_disk = None
    kept = WineKept(args.wine).start()
    try:
        # The program beside the example set, in a folder no 8-bit code page holds.
        program_dir = os.path.join(work, "Programme W\u00fcrfel \u7acb\u65b9 \U0001f600")
        os.makedirs(program_dir)
        program = os.path.join(program_dir, "cubegen-cli.exe")
        shutil.copy(args.cli, program)
        examples = {n: open(os.path.join(args.examples, n), "rb").read()
                    for n in ("1.s", "2.s", "3.s", "4.s")}
        write_set(program_dir, examples)
        elsewhere = os.path.join(work, "elsewhere")
        os.makedirs(elsewhere)

        def cli(*options):
            return run(args.wine + [program, *options], elsewhere)

        def reference(*options):
            return run([args.reference, *options], elsewhere)

        # The example set, from the program's own folder, on standard output.
        code, expected, err = reference("--templates", args.examples)
        expect("Linux build on the examples", (code, err), (0, b""))
        expect("examples, default folder", cli(), (0, expected, b""))
        expect("examples, --templates naming the Unicode folder",
               cli("--templates", windows_path(program_dir)), (0, expected, b""))

        # Random sets through --templates, on standard output and into a file.
        rng = random.Random(20261215)
        for round_ in range(3):
            folder = os.path.join(work, f"random {round_}")
            write_set(folder, random_templates(rng))
            code, expected, err = reference("--templates", folder)
            expect(f"Linux build on random set {round_}", (code, err), (0, b""))
            expect(f"random set {round_}, stdout",
                   cli("--templates", windows_path(folder)), (0, expected, b""))
            out = os.path.join(folder, "script.out")
            expect(f"random set {round_}, --output",
                   cli("--templates", windows_path(folder), "--output", windows_path(out)),
                   (0, b"", b""))
            expect(f"random set {round_}, file", open(out, "rb").read(), expected)
            expect(f"random set {round_}, --check exit",
                   cli("--check", "--templates", windows_path(folder))[0],
                   reference("--check", "--templates", folder)[0])

            # Text for a person: its lines end in CR LF on Windows.
            code, out, err = reference("--where", "4293", "--where", "1-4293",
                                       "--templates", folder)
            expect(f"random set {round_}, --where",
                   cli("--where", "4293", "--where", "1-4293", "--templates", windows_path(folder)),
                   (code, out.replace(b"\n", b"\r\n"), err))

        # --init: the examples the program's own help names, copied into a
        # new folder of a Unicode name, never over a set.
        help_text = cli("--help")[1].decode()
        installed = re.search(r"^  the examples +(\S.*?)\r?$", help_text, re.M).group(1)
        installed = installed[2:].replace("\\", "/") if installed.startswith("Z:") else None
        expect("--help names the examples on drive Z:", installed is not None, True)
        write_set(installed, examples)
        new_set = os.path.join(work, "neuer Satz \u00fc", "set")
        code, out, err = cli("--init", windows_path(new_set))
        expect("--init", (code, err), (0, b""))
        expect("--init files", {n: open(os.path.join(new_set, n), "rb").read()
                                for n in names(new_set)}, examples)
        expect("--init over a set", reasoned(cli("--init", windows_path(new_set)))[0], 2)
        expect("--init over a set, files", names(new_set), ["1.s", "2.s", "3.s", "4.s"])

        expect("--check on the examples", cli("--check")[0], 0)
        # Text for a person ends its lines in CR LF in a pipe or file, as
        # Windows programs write theirs; the script alone keeps its bytes.
        code, out, err = reference("--version")
        expect("--version", cli("--version"), (code, out.replace(b"\n", b"\r\n"), err))
        for option in ("--help", "--check"):
            out = cli(option)[1]
            expect(f"{option} writes", bool(out), True)
            expect(f"{option}: lines not ending in CR LF", re.findall(rb"(?<!\r)\n", out), [])
        expect("an unknown option's exit", cli("--bogus")[0], 2)

        # A missing template: exit 2, the message naming the Windows path,
        # nothing on standard output.
        # A -t that names no folder: one line naming it, before any template
        # is read; the window program says the same, on the same handles.
        missing = windows_path(os.path.join(work, "no such folder")).encode()
        expect("-t a missing folder", reasoned(cli("-t", missing.decode())),
               (2, b"", b"cubegen-cli: Cannot open template folder " + missing + b": *.\r\n"))
        if args.window:
            def window(*options):
                return run(args.wine + [args.window, *options], elsewhere)
            expect("cubegen.exe -t a missing folder", reasoned(window("-t", missing.decode())),
                   (2, b"", b"cubegen: Cannot open template folder " + missing + b": *.\r\n"))
            expect("cubegen.exe --version", window("--version"),
                   (0, b"cubegen " + reference("--version")[1].split(b" ", 1)[1].replace(
                       b"\n", b"\r\n"), b""))
            code, out, err = window("--help")
            expect("cubegen.exe --help", (code, out[:25], err), (0, b"Usage: cubegen [-t DIR]\r\n", b""))
            expect("cubegen.exe --help: lines not ending in CR LF",
                   re.findall(rb"(?<!\r)\n", out), [])

        os.remove(os.path.join(program_dir, "2.s"))
        shown = windows_path(os.path.join(program_dir, "2.s")).encode()
        expect("missing 2.s", reasoned(cli()),
               (2, b"", b"cubegen-cli: Cannot open file " + shown + b": *.\r\n"))
        write_set(program_dir, examples)

        # A reader that takes one byte of the example script and goes: no
        # message, status 141.
        reader = subprocess.Popen(args.wine + [program], cwd=elsewhere,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        reader.stdout.read(1)
        reader.stdout.close()
        err = reader.stderr.read()
        expect("a reader that stops early", (reader.wait(timeout=TIMEOUT), err), (141, b""))
        _, script, _ = reference("--templates", args.examples)

        # Targets that cannot be written: the message, the old file as it
        # was, no temporary file beside it.
        targets = os.path.join(work, "targets")
        os.makedirs(targets)
        readonly = os.path.join(targets, "readonly.txt")
        with open(readonly, "wb") as f:
            f.write(b"keep")
        os.chmod(readonly, 0o444)
        # A missing folder is named as the obstacle.
        missing = os.path.join(targets, "missing")
        for target, obstacle in ((readonly, b""), (targets, b""),
                                 (os.path.join(missing, "new.txt"),
                                  windows_path(missing).encode() + b": ")):
            shown = windows_path(target).encode()
            expect(f"target {target}", reasoned(cli("--output", windows_path(target))),
                   (2, b"", b"cubegen-cli: Cannot create file " + shown + b": " + obstacle
                    + b"*.\r\n"))
        expect("read-only file", open(readonly, "rb").read(), b"keep")
        expect("targets folder", names(targets), ["readonly.txt"])

        # An existing file is replaced whole.
        existing = os.path.join(targets, "existing.txt")
        with open(existing, "wb") as f:
            f.write(b"old " * 100000)
        expect("replace", cli("--output", windows_path(existing)), (0, b"", b""))
        expect("replaced file", open(existing, "rb").read(), script)
        # A symlink stays one; the file it names gets the script.
        link = os.path.join(targets, "link.txt")
        os.symlink("existing.txt", link)
        with open(existing, "wb") as f:
            f.write(b"old")
        expect("through a link", cli("--output", windows_path(link)), (0, b"", b""))
        expect("link kept", os.readlink(link), "existing.txt")
        expect("linked file", open(existing, "rb").read(), script)
        expect("no temporary file left", names(targets),
               ["existing.txt", "link.txt", "readonly.txt"])

        # Names that Windows takes for a device, or whose ending it drops:
        # refused, and t.s stays as it was. NUL alone throws the script away.
        plain = os.path.join(targets, "t.s")
        with open(plain, "wb") as f:
            f.write(b"keep")
        for name, reason in (("nul.s", b"the name is that of a device"),
                             ("COM1.txt", b"the name is that of a device"),
                             ("AUX", b"the name is that of a device"),
                             ("t.s.", b"a name cannot end in a dot or a space"),
                             ("t.s ", b"a name cannot end in a dot or a space")):
            target = windows_path(os.path.join(targets, name))
            expect(f"refused name {name!r}", cli("--output", target),
                   (2, b"", b"cubegen-cli: Cannot create file " + target.encode() + b": "
                    + reason + b".\r\n"))
        expect("t.s as it was", open(plain, "rb").read(), b"keep")
        expect("-o NUL", cli("--output", "NUL"), (0, b"", b""))
        os.remove(plain)
        # A template folder named like a device is read as the folder it is.
        device_folder = os.path.join(work, "nul")
        write_set(device_folder, examples)
        expect("templates from a folder named nul",
               cli("--templates", windows_path(device_folder)), (0, script, b""))

        # A full disk (a small tmpfs; mounting needs root).
        full_disk = os.path.join(work, "full")
        os.makedirs(full_disk)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", full_disk],
                          capture_output=True).returncode == 0:
            old = os.path.join(full_disk, "script.txt")
            with open(old, "wb") as f:
                f.write(b"old")
            expect("full disk", reasoned(cli("--output", windows_path(old))),
                   (2, b"", b"cubegen-cli: Stream write error: "
                    + windows_path(old).encode() + b": *.\r\n"))
            expect("full disk, old file", open(old, "rb").read(), b"old")
            expect("full disk, folder", names(full_disk), ["script.txt"])
        else:
            print("full disk: skipped (mounting a tmpfs needs root)")
            full_disk = None
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        print(kept.server_report(), file=sys.stderr)
        return 1
    finally:
        kept.stop()
        if full_disk:
            subprocess.run(["umount", "-l", full_disk])
        shutil.rmtree(work, ignore_errors=True)
    print("cubegen-cli.exe under Wine: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
