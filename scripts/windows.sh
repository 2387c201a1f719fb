#!/usr/bin/env bash
# The window and the command for Windows: cross-built with mingw-w64 into
# build-win/ and tested under Wine, the cross-built suites, the programs end
# to end and the zip and installer cpack makes held to the Linux build in
# build/ (built first by ./test). Needs the packages g++-mingw-w64-x86-64-posix,
# wine, wine64, nsis, librsvg2-bin and icoutils for the programs' icon, and
# fonts-wine, xvfb and xdotool for the window's tests (scripts/setup.sh
# installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in x86_64-w64-mingw32-g++-posix wine makensis; do
  command -v "$tool" >/dev/null || { echo "windows.sh: $tool is missing" >&2; exit 1; }
done
[ -x build/bin/cubegen-cli ] || { echo "windows.sh: build the Linux cubegen-cli first" >&2; exit 1; }

# Wine's own diagnostics stay out of the programs' output. The first
# configure creates Wine's prefix in build-win/wine (several seconds);
# nothing touches ~/.wine. Console programs run with no display; the
# programs that make windows get the run's own X server (below); the
# window's end-to-end test starts its own X server and uses its own prefix,
# build-win/wine-gui, made here before the tests (half a minute the first
# time).
unset DISPLAY
export WINEDEBUG=-all
# Wine's server keeps its socket in a folder it makes under TMPDIR and never
# removes: inside build-win/, a run leaves nothing in /tmp. Every program of
# a prefix must see the same TMPDIR, or it does not find the prefix's server
# and starts a second one.
export TMPDIR="$PWD/build-win/tmp"
mkdir -p "$TMPDIR"
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCUBEGEN_WINDOW=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCUBEGEN_LINUX_CLI="$PWD/build/bin/cubegen-cli" >/dev/null

# Everything the Windows programs need is made and started here, once, and
# checked, before the build runs the first of them (its test discovery runs
# every test program) and long before the tests: Wine's server, its
# services and its desktop, on an X server of the run's own. Started ad hoc
# by whichever program comes first, they come up while other programs
# start, under the load of a build, and a program that meets a server
# shutting down is killed by it (status 1, nothing printed).
# - The server stays up for the whole run (-p returns once it answers):
#   no stop and start between the many short test programs.
# - The services are started away from CTest: started by a test, they would
#   keep its output pipes open, and CTest would wait for them.
# - Wine's desktop takes the display of the program that starts it and
#   keeps it for every program after, so the probe starts it on the run's
#   display (tests/wine_on_display.sh sends window programs there) and
#   holds a hidden window until the server ends.
export WINEPREFIX="$PWD/build-win/wine"
display_file="$TMPDIR/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "windows.sh: Xvfb did not start" >&2; exit 1; }
export CUBEGEN_WINE_DISPLAY=":$(cat "$display_file")"
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT INT TERM
# A server still up from the configure's first start of the prefix (it
# lingers a few seconds) or from an interrupted run would keep its own
# persistence and desktop.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p
# The prefix's server is the wineserver that holds the lock in a folder
# named by the prefix's device and inode (wherever this Wine keeps that
# folder; the server's working folder is that folder too, but not while it
# reads or writes the registry): the same process at the end means the same
# server served every test.
prefix_server() {
  local lock pid fd
  lock="/$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))/lock"
  for pid in $(pgrep -x "wineserver|wineserver64" 2>/dev/null); do
    for fd in /proc/"$pid"/fd/*; do
      [[ "$(readlink "$fd" 2>/dev/null)" == *"$lock" ]] && { echo "$pid"; break; }
    done
  done
  return 0
}
server=$(prefix_server)
[ -n "$server" ] || { echo "windows.sh: Wine's server did not start" >&2; exit 1; }
WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe= wine cmd /c exit </dev/null >/dev/null 2>&1
cmake --build build-win --target cubegen-wine-probe
exec 4< <(DISPLAY="$CUBEGEN_WINE_DISPLAY" WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe= \
  wine build-win/bin/cubegen-wine-probe.exe --hold 2>/dev/null)
read -r -t 60 held <&4 && [ "${held%$'\r'}" = ready ] ||
  { echo "windows.sh: Wine's desktop did not start on $CUBEGEN_WINE_DISPLAY" >&2; exit 1; }

# The window test's prefix is made beside the build.
python3 tests/e2e/wine_gui.py prepare --prefix build-win/wine-gui &
gui_prefix=$!
cmake --build build-win
wait "$gui_prefix" || { echo "windows.sh: the window test's Wine prefix could not be made" >&2; exit 1; }

status=0
ctest --test-dir build-win --output-on-failure -j"$(nproc)" || status=$?
[ "$(prefix_server)" = "$server" ] ||
  { echo "windows.sh: Wine's server ended or was replaced during the tests" >&2; exit 1; }
exit "$status"
