#!/usr/bin/env bash
# The Linux window and the Windows window under Wine, measured side by side
# in one run of cubegen-window-bench: start-up to painted, Go on the typical
# set and on 100,000 and 1,000,000 lines, peak memory; min / median / max of
# each, then both programs' medians side by side.
#
# Usage: bench/window_bench_wine.sh [RUNS]   (default 10)
# Needs build/ (./test) and build-win/ with cubegen.exe (scripts/windows.sh).
# Wine runs in build-win/wine-gui, the prefix the window tests use (made here
# when missing, about half a minute).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-10}"

for file in build/bin/cubegen build/bin/cubegen-window-bench build-win/bin/cubegen.exe \
  build-win/bin/cubegen-wine-probe.exe; do
  [ -f "$file" ] || { echo "window_bench_wine.sh: $file is not built" >&2; exit 1; }
done
# Wine's server keeps its socket under TMPDIR: inside build-win/, as for the tests.
export TMPDIR="$PWD/build-win/tmp"
mkdir -p "$TMPDIR"
python3 tests/e2e/wine_gui.py prepare --prefix build-win/wine-gui
build/bin/cubegen-window-bench --app build/bin/cubegen --wine build-win/bin/cubegen.exe \
  --wine-prefix build-win/wine-gui --runs "$runs"
