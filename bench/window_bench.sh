#!/usr/bin/env bash
# The window measured from outside on an X server of its own: Xvfb started
# here, with no window manager, for build/bin/cubegen-window-bench given the
# options it takes (its usage; --sets is given here), then the start-up of
# each program, from launch to its window painted and ended, timed by
# hyperfine on the typical set. A Windows build given with --wine runs on a
# Wine server kept up here for the whole run, in the window tests' prefix
# (build-win/wine-gui, made when missing) under its lock.
#
# Usage: bench/window_bench.sh [--app PATH]... [--wine EXE]... [--scite /usr/bin/SciTE]
#            [--runs N] [--idle S] [--soak PRESSES [--save-every K] [--warm-up W]]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/bin
for file in "$bin/cubegen" "$bin/cubegen-cli" "$bin/cubegen-window-bench"; do
  [ -x "$file" ] || { echo "window_bench.sh: $file is not built" >&2; exit 1; }
done
apps=() wines=() runs=10 soak=
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i += 2)); do
  case "${args[i]}" in
    --app) apps+=("$(realpath "${args[i + 1]}")") ;;
    --wine) wines+=("$(realpath "${args[i + 1]}")") ;;
    --runs) runs="${args[i + 1]}" ;;
    --soak) soak=1 ;;
  esac
done
[ ${#apps[@]} -gt 0 ] || [ ${#wines[@]} -gt 0 ] || apps=("$PWD/$bin/cubegen")

tmp="$(mktemp -d /tmp/cubegen-window-bench-XXXXXX)"
prefix=
cleanup() {
  [ -z "$prefix" ] || wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "window_bench.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$tmp/display")"

if [ ${#wines[@]} -gt 0 ]; then
  # Wine's server keeps its socket under TMPDIR, in build-win/ as for the
  # tests; one server, started afresh on this display, serves every program
  # (started for each, it would add seconds to every start), and the
  # prefix's lock keeps the window tests' own off it meanwhile.
  export TMPDIR="$PWD/build-win/tmp"
  mkdir -p "$TMPDIR"
  python3 tests/e2e/wine_gui.py prepare --prefix build-win/wine-gui
  exec {lock}>"$PWD/build-win/wine-gui.lock"
  flock "$lock"
  prefix="$PWD/build-win/wine-gui"
  # mscoree and mshtml would offer to download Mono and Gecko, winemenubuilder
  # make menu entries; a UTF-8 locale lets any path through.
  export WINEPREFIX="$prefix" WINEDEBUG=-all LC_ALL=C.UTF-8
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  wineserver -k 2>/dev/null || true
  wineserver -w
  wineserver -p
fi

"$bin/cubegen-window-bench" --sets "$tmp/sets" "$@"
[ -z "$soak" ] || exit 0

# Start-up: hyperfine runs --start, which starts the window, waits for it to
# be painted as its first (warm-up) run recorded, and ends it.
set="$tmp/sets/set-typical"
commands=()
for app in "${apps[@]}"; do
  commands+=("$bin/cubegen-window-bench --start $tmp/look${#commands[@]} '$app' -t '$set'")
done
for exe in "${wines[@]}"; do
  commands+=("$bin/cubegen-window-bench --start $tmp/look${#commands[@]} wine '$exe' -t 'Z:${set//\//\\}'")
done
hyperfine -N --warmup 2 --runs "$runs" --export-json "$tmp/start-up.json" "${commands[@]}"
python3 -c 'import json, sys
results = json.load(open(sys.argv[1]))["results"]
for i, r in enumerate(results):
    print("start-up [%d], launch to painted and ended: median %.1f ms, %.2f of [0]" % (
        i, r["median"] * 1000, r["median"] / results[0]["median"]))' "$tmp/start-up.json"
