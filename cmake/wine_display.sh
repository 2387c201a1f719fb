#!/bin/sh
# Runs a command (Wine and a Windows program) on the display that
# CUBEGEN_WINE_DISPLAY names, or on none when it is unset. All the programs
# of a prefix must agree: Wine's desktop takes the display of the program
# that starts it and keeps it for every program after, so one installer run
# without a display would leave the window's tests unable to make a window.
# scripts/windows.sh names its own X server for its whole run.
# Usage: wine_display.sh COMMAND...
if [ -n "${CUBEGEN_WINE_DISPLAY:-}" ]; then
  DISPLAY="$CUBEGEN_WINE_DISPLAY" exec "$@"
fi
unset DISPLAY
exec "$@"
