#!/usr/bin/env bash
# Times cubegen-cli writing the script of a template set against cat copying
# the finished script, side by side with hyperfine: replacing an existing
# file, and writing a fresh one (removed before every run). Both commands are
# started the same way (through the shell, whose start hyperfine subtracts).
# Prints the medians, their ratios and the peak memory of each.
#
# Usage: bench/cli_vs_cat.sh [SET] [RUNS]   SET: large (default) or typical;
#        RUNS: runs of each command (default 30). Builds into build-bench/.
# CUBEGEN_CLI=path times another build of the command instead.
set -euo pipefail
cd "$(dirname "$0")/.."
set_name="${1:-large}"
runs="${2:-30}"

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCUBEGEN_WINDOW=OFF >/dev/null
cmake --build build-bench --target cubegen-cli cubegen-bench-templates >/dev/null
cli="${CUBEGEN_CLI:-$PWD/build-bench/bin/cubegen-cli}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build-bench/bin/cubegen-bench-templates "$work/templates" "$set_name"
"$cli" --templates "$work/templates" --output "$work/script.txt"
size=$(stat -c %s "$work/script.txt")
lines=$(wc -l <"$work/script.txt")
echo "set $set_name: script of $size bytes, $lines lines; $runs runs each after 3 warm-up runs"

# The median of a hyperfine run exported as JSON, in milliseconds.
median_ms() {
  python3 -c 'import json,sys; print("%.2f" % (json.load(open(sys.argv[1]))["results"][int(sys.argv[2])]["median"] * 1000))' "$@"
}

cli_cmd="'$cli' --templates '$work/templates' --output '$work/cli.txt'"
cat_cmd="cat '$work/script.txt' > '$work/cat.txt'"
for mode in replace fresh; do
  prepare=()
  if [ "$mode" = fresh ]; then
    # One --prepare for each command, in order: each removes its own file.
    prepare=(--prepare "rm -f '$work/cli.txt'" --prepare "rm -f '$work/cat.txt'")
  else
    cp "$work/script.txt" "$work/cli.txt"
    cp "$work/script.txt" "$work/cat.txt"
  fi
  hyperfine --style none --warmup 3 --runs "$runs" "${prepare[@]}" \
    --export-json "$work/$mode.json" "$cli_cmd" "$cat_cmd" >/dev/null
  cmp -s "$work/cli.txt" "$work/script.txt" || { echo "the command wrote other bytes" >&2; exit 1; }
  cmp -s "$work/cat.txt" "$work/script.txt" || { echo "cat wrote other bytes" >&2; exit 1; }
  cli_ms=$(median_ms "$work/$mode.json" 0)
  cat_ms=$(median_ms "$work/$mode.json" 1)
  ratio=$(awk -v a="$cli_ms" -v b="$cat_ms" 'BEGIN { printf "%.2f", a / b }')
  printf '%-8s cubegen-cli %7s ms   cat %7s ms   ratio %s\n' "$mode" "$cli_ms" "$cat_ms" "$ratio"
done

# Peak resident memory, in MiB.
peak_mib() {
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | awk '{ printf "%.1f", $1 / 1024 }'
}
echo "peak memory: cubegen-cli $(peak_mib "$cli" --templates "$work/templates" --output "$work/cli.txt") MiB," \
  "cat $(peak_mib cat "$work/script.txt") MiB"
