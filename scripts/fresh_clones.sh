#!/usr/bin/env bash
# Runs ./test whole in fresh clones, one after another, as CI meets the
# project: each clone new, in a folder only its owner may enter whose path
# has a space and letters outside ASCII, with a HOME of its own in which
# Wine has never run (the suite's Wine prefixes live in each clone's build
# folders, so each clone starts from new ones). Prints one line per run:
# its number, status and time; keeps each failed run's log and clone.
#
# Usage: scripts/fresh_clones.sh [--load[=CPUS]] COUNT [REPOSITORY]
#   --load  pins each run to CPUs 0 and 1 (or CPUS, as taskset takes them)
#           beside four busy loops there
# REPOSITORY defaults to this checkout; its HEAD is what is cloned.
# Exit status: 0 when every run passed, 1 otherwise.
set -uo pipefail

cpus=
case "${1:-}" in
  --load) cpus=0,1; shift ;;
  --load=*) cpus=${1#--load=}; shift ;;
esac
count=${1:?usage: scripts/fresh_clones.sh [--load[=CPUS]] COUNT [REPOSITORY]}
repository=${2:-$(cd "$(dirname "$0")/.." && pwd)}
runs=$(mktemp -d "${TMPDIR:-/tmp}/cubegen-fresh-XXXXXX")
chmod 700 "$runs"

busy=()
end_busy() {
  [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null
  busy=()
}
trap end_busy EXIT INT TERM
pin=()
if [ -n "$cpus" ]; then
  for _ in 1 2 3 4; do
    taskset -c "$cpus" sh -c 'while :; do :; done' &
    busy+=($!)
  done
  pin=(taskset -c "$cpus")
fi

failed=0
for run in $(seq "$count"); do
  clone="$runs/run $run Würfel"
  home="$runs/home $run"
  mkdir -p "$home"
  git clone -q "$repository" "$clone"
  start=$(date +%s)
  (cd "$clone" && HOME="$home" "${pin[@]}" ./test) >"$runs/run-$run.log" 2>&1
  status=$?
  took=$(($(date +%s) - start))
  printf 'run %d: %s in %d min %02d s (%s)\n' "$run" \
    "$([ $status -eq 0 ] && echo passed || echo "FAILED ($status)")" \
    $((took / 60)) $((took % 60)) "$(date -u +%H:%M)"
  if [ $status -eq 0 ]; then
    rm -rf "$clone" "$home" "$runs/run-$run.log"
  else
    failed=1
    echo "  log: $runs/run-$run.log; clone kept: $clone"
  fi
done
[ "$failed" = 0 ] && rmdir "$runs" 2>/dev/null
exit "$failed"
