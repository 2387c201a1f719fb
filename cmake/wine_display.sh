#!/bin/sh
# Runs a command (Wine and a Windows program) with no display, unless a
# wrapper that gives it one (tests/wine_on_display.sh) marked it with
# CUBEGEN_WINE_GUI: console programs need none, and Wine loads no X
# libraries for them then.
# Usage: wine_display.sh COMMAND...
if [ -z "${CUBEGEN_WINE_GUI:-}" ]; then
  unset DISPLAY
fi
exec "$@"
