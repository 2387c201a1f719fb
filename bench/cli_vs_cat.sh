#!/usr/bin/env bash
# Times cubegen-cli writing the script of a template set against cat copying
# the finished script, side by side with hyperfine: replacing an existing
# file, and writing a fresh one (removed before every run). cubegen-cli syncs
# what it writes, so cat is timed twice: as a plain copy and as the durable
# copy `cat SCRIPT > FILE && sync FILE`. All commands are started the same way
# (through the shell, whose start hyperfine subtracts). Prints the medians,
# their ratios to the plain copy and the peak memory of each.
#
# Usage: bench/cli_vs_cat.sh [SET] [RUNS]   SET: large (default), typical, or
#        a folder holding 1.s to 4.s (examples/templates);
#        RUNS: runs of each command (default 30). Builds into build-bench/.
# CUBEGEN_CLI=path times another build of the command instead;
# CUBEGEN_CLI_BEFORE=path times an earlier build too, in the same runs.
set -euo pipefail
cd "$(dirname "$0")/.."
set_name="${1:-large}"
runs="${2:-30}"

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCUBEGEN_WINDOW=OFF >/dev/null
cmake --build build-bench --target cubegen-cli cubegen-bench-templates >/dev/null
cli="${CUBEGEN_CLI:-$PWD/build-bench/bin/cubegen-cli}"
before="${CUBEGEN_CLI_BEFORE:-}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ -d "$set_name" ]; then
  mkdir "$work/templates"
  cp "$set_name"/[1-4].s "$work/templates/"
else
  build-bench/bin/cubegen-bench-templates "$work/templates" "$set_name"
fi
"$cli" --templates "$work/templates" --output "$work/script.txt"
size=$(stat -c %s "$work/script.txt")
lines=$(wc -l <"$work/script.txt")
echo "set $set_name: script of $size bytes, $lines lines; $runs runs each after 3 warm-up runs"

# The median of a hyperfine run exported as JSON, in milliseconds.
median_ms() {
  python3 -c 'import json,sys; print("%.2f" % (json.load(open(sys.argv[1]))["results"][int(sys.argv[2])]["median"] * 1000))' "$@"
}

# The commands in the order hyperfine runs them, each writing a file of its own.
names=(cubegen-cli cat cat+sync)
commands=("'$cli' --templates '$work/templates' --output '$work/cli.txt'"
          "cat '$work/script.txt' > '$work/cat.txt'"
          "cat '$work/script.txt' > '$work/catsync.txt' && sync '$work/catsync.txt'")
outputs=(cli cat catsync)
if [ -n "$before" ]; then
  names+=(before)
  commands+=("'$before' --templates '$work/templates' --output '$work/before.txt'")
  outputs+=(before)
fi

for mode in replace fresh; do
  prepare=()
  for out in "${outputs[@]}"; do
    if [ "$mode" = fresh ]; then
      # One --prepare for each command, in order: each removes its own file.
      prepare+=(--prepare "rm -f '$work/$out.txt'")
    else
      cp "$work/script.txt" "$work/$out.txt"
    fi
  done
  hyperfine --style none --warmup 3 --runs "$runs" "${prepare[@]}" \
    --export-json "$work/$mode.json" "${commands[@]}" >/dev/null
  line=$(printf '%-8s' "$mode")
  for i in "${!names[@]}"; do
    cmp -s "$work/${outputs[$i]}.txt" "$work/script.txt" || { echo "${names[$i]} wrote other bytes" >&2; exit 1; }
    ms=$(median_ms "$work/$mode.json" "$i")
    line+=$(printf '   %s %7s ms' "${names[$i]}" "$ms")
    # The plain copy against nothing, the durable one against the plain one,
    # the command (and an earlier build) against both.
    case $i in
      1) bases=() ;;
      2) bases=(1) ;;
      *) bases=(1 2) ;;
    esac
    ratios=""
    for base in "${bases[@]}"; do
      ratio=$(awk -v a="$ms" -v b="$(median_ms "$work/$mode.json" "$base")" 'BEGIN { printf "%.2f", a / b }')
      ratios+="${ratios:+, }${ratio}x ${names[$base]}"
    done
    [ -z "$ratios" ] || line+=" ($ratios)"
  done
  echo "$line"
done

# Peak resident memory, in MiB.
peak_mib() {
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | awk '{ printf "%.1f", $1 / 1024 }'
}
peaks="peak memory: cubegen-cli $(peak_mib "$cli" --templates "$work/templates" --output "$work/cli.txt") MiB,"
peaks+=" cat $(peak_mib cat "$work/script.txt") MiB"
if [ -n "$before" ]; then
  peaks+=", before $(peak_mib "$before" --templates "$work/templates" --output "$work/before.txt") MiB"
fi
echo "$peaks"
