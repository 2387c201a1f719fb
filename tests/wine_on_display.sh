#!/bin/sh
# Runs a Windows program that makes windows (the window's tests, the
# installer's) on an X server: the one CUBEGEN_WINE_DISPLAY names, or, run on
# its own, a private one from xvfb-run. All such programs of a prefix must
# share one: Wine's desktop takes the display of the program that starts it
# and keeps it for every program after, so scripts/windows.sh starts one X
# server for its whole run.
# Usage: wine_on_display.sh COMMAND...
export CUBEGEN_WINE_GUI=1
if [ -n "${CUBEGEN_WINE_DISPLAY:-}" ]; then
  DISPLAY="$CUBEGEN_WINE_DISPLAY" exec "$@"
fi
# xvfb-run keeps its X authority file in TMPDIR and passes that path on
# unquoted, so it fails in a folder whose path has a space (a clone in
# "/tmp/dir with space"): it gets /tmp, and the program the TMPDIR it had.
exec env TMPDIR=/tmp xvfb-run -a -s "-screen 0 1280x1024x24" env TMPDIR="${TMPDIR:-/tmp}" "$@"
