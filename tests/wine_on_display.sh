#!/bin/sh
# Runs a Windows test program under Wine on an X server: Wine draws windows
# only on a display. scripts/windows.sh starts one X server for its whole run
# and names it in CUBEGEN_WINE_DISPLAY, so that the test programs share it
# with Wine's desktop (which takes the display of the first program started
# in the prefix); run on their own, the tests get a private one each.
# Usage: wine_on_display.sh COMMAND...
if [ -n "${CUBEGEN_WINE_DISPLAY:-}" ]; then
  DISPLAY="$CUBEGEN_WINE_DISPLAY" exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
