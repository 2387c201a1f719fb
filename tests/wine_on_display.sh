#!/bin/sh
# Runs a Windows test program that makes windows: on the X server that
# CUBEGEN_WINE_DISPLAY names (scripts/windows.sh starts one for its run, for
# every program of the prefix, see cmake/wine_display.sh), or, run on its
# own, on a private one from xvfb-run.
# Usage: wine_on_display.sh COMMAND...
if [ -n "${CUBEGEN_WINE_DISPLAY:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  sh -c 'CUBEGEN_WINE_DISPLAY="$DISPLAY" exec "$@"' wine_on_display "$@"
