#!/usr/bin/env bash
# The Linux window and the Windows window under Wine, measured side by side
# in one run of bench/window_bench.sh: Go on every set, repaints and pings
# during it, typing, idle time, peak memory, then start-up under hyperfine.
#
# Usage: bench/window_bench_wine.sh [RUNS]   (default 10)
# Needs build/ (./test) and build-win/ with cubegen.exe and the probe
# (scripts/windows.sh). Wine runs in build-win/wine-gui, the prefix the window
# tests use (made when missing, about half a minute).
set -euo pipefail
cd "$(dirname "$0")/.."
for file in build-win/bin/cubegen.exe build-win/bin/cubegen-wine-probe.exe; do
  [ -f "$file" ] || { echo "window_bench_wine.sh: $file is not built" >&2; exit 1; }
done
exec bench/window_bench.sh --app build/bin/cubegen --wine build-win/bin/cubegen.exe --runs "${1:-10}"
