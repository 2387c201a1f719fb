#!/usr/bin/env bash
# Times cubegen-cli writing the script of the large template set against cat
# copying the finished script into a file, side by side on this machine:
# RUNS runs of each (default 20), alternating, both writing over the same
# kind of existing file in the same folder. Prints min / median / max of each
# in milliseconds and the ratio of the medians. The goal: a ratio of at most 2.
#
# Usage: bench/cli_vs_cat.sh [RUNS]   (builds into build-bench/, Release)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20}"

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCUBEGEN_WINDOW=OFF >/dev/null
cmake --build build-bench --target cubegen-cli cubegen-bench-templates >/dev/null
cli="$PWD/build-bench/bin/cubegen-cli"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build-bench/bin/cubegen-bench-templates "$work/templates" large
"$cli" --templates "$work/templates" --output "$work/script.txt"
cp "$work/script.txt" "$work/cli-out.txt"
cp "$work/script.txt" "$work/cat-out.txt"
size=$(stat -c %s "$work/script.txt")
lines=$(wc -l <"$work/script.txt")

# Milliseconds taken by the command given, to three decimals.
elapsed_ms() {
  local start=$EPOCHREALTIME
  "$@"
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) * 1000 }'
}
run_cli() { "$cli" --templates "$work/templates" --output "$work/cli-out.txt"; }
run_cat() { cat "$work/script.txt" >"$work/cat-out.txt"; }

cli_times=()
cat_times=()
run_cli; run_cat  # warm the page cache and the program file
for ((i = 0; i < runs; i++)); do
  cli_times+=("$(elapsed_ms run_cli)")
  cat_times+=("$(elapsed_ms run_cat)")
done
cmp -s "$work/cli-out.txt" "$work/script.txt" || { echo "the command wrote other bytes" >&2; exit 1; }
cmp -s "$work/cat-out.txt" "$work/script.txt" || { echo "cat wrote other bytes" >&2; exit 1; }

# Prints "min median max" of the numbers given.
stats() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
          printf "%.1f %.1f %.1f\n", v[1], m, v[NR] }'
}
read -r cli_min cli_med cli_max <<<"$(stats "${cli_times[@]}")"
read -r cat_min cat_med cat_max <<<"$(stats "${cat_times[@]}")"
ratio=$(awk -v a="$cli_med" -v b="$cat_med" 'BEGIN { printf "%.2f", a / b }')

echo "script: $size bytes, $lines lines; $runs runs each, ms (min / median / max)"
printf '  cubegen-cli --templates DIR --output FILE  %8s %8s %8s\n' "$cli_min" "$cli_med" "$cli_max"
printf '  cat SCRIPT > FILE                          %8s %8s %8s\n' "$cat_min" "$cat_med" "$cat_max"
echo "ratio of medians (command / cat): $ratio (goal: at most 2)"
