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
# window's widget tests get the run's own X server (below); the window's
# end-to-end test starts its own X server and uses its own prefix,
# build-win/wine-gui, which it makes on its first run (half a minute).
unset DISPLAY
export WINEDEBUG=-all
# Wine's server keeps its socket in a folder it makes under TMPDIR and never
# removes: inside build-win/, a run leaves nothing in /tmp.
export TMPDIR="$PWD/build-win/tmp"
mkdir -p "$TMPDIR"
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCUBEGEN_WINDOW=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCUBEGEN_LINUX_CLI="$PWD/build/bin/cubegen-cli" >/dev/null
cmake --build build-win

# Wine's server and its services stay up for the whole run instead of
# starting (and stopping a few seconds later) for each of the many short test
# programs. The services are started here, away from CTest: started by a
# test, they would keep its output pipes open, and CTest would wait for them.
# The programs that make windows (the window's tests, the installer's) go
# on one X server of the run's own (tests/wine_on_display.sh): Wine's
# desktop takes the display of the program that starts it.
export WINEPREFIX="$PWD/build-win/wine"
display_file="$TMPDIR/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "windows.sh: Xvfb did not start" >&2; exit 1; }
export CUBEGEN_WINE_DISPLAY=":$(cat "$display_file")"
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT INT TERM
# The build's test discovery ran the test programs with no display; a server
# still up from it would keep its desktop without one.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p
WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe= wine cmd /c exit </dev/null >/dev/null 2>&1
# Wine's desktop starts on the run's display and stays there for the run,
# whichever test makes the first window (the probe holds a hidden window
# until the server ends).
exec 4< <(DISPLAY="$CUBEGEN_WINE_DISPLAY" WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe= \
  wine build-win/bin/cubegen-wine-probe.exe --hold 2>/dev/null)
read -r -t 60 held <&4 && [ "${held%$'\r'}" = ready ] ||
  { echo "windows.sh: Wine's desktop did not start on $CUBEGEN_WINE_DISPLAY" >&2; exit 1; }
ctest --test-dir build-win --output-on-failure -j"$(nproc)"
