#!/usr/bin/env bash
# Builds the libFuzzer target with clang and the sanitizers into build-fuzz/
# and runs it for a bounded time (seconds, default 20) on a copy of the seed
# corpus, so the checked-in seeds never change. A difference between a rule
# and its naive second formulation, a sanitizer report, or an input that takes
# more than 5 seconds (work growing faster than the input) stops the run with
# a failure and leaves the input in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCUBEGEN_FUZZ=ON \
  -DCUBEGEN_WINDOW=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target cubegen-rules-fuzzer

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/* "$corpus"/
mkdir -p build-fuzz/crashes
echo "Fuzzing the reading and placeholder rules for ${seconds}s"
log=build-fuzz/fuzz.log
status=0
# A quarantine of freed memory smaller than the default 256 MB, and no fill
# of fresh allocations: otherwise most of the time goes to page faults on
# fresh memory and to filling it. Freed memory still waits 16 MB of later
# allocations before reuse, far more than any input here allocates.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16:max_malloc_fill_size=0"
build-fuzz/bin/cubegen-rules-fuzzer -max_total_time="$seconds" -print_final_stats=1 \
  -timeout=5 -artifact_prefix=build-fuzz/crashes/ "$corpus" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "The fuzzer failed (status $status); the input is in build-fuzz/crashes/" >&2
  exit "$status"
fi
grep -E 'DONE|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$log"
