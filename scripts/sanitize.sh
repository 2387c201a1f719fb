#!/usr/bin/env bash
# Builds the unit, widget and end-to-end tests with AddressSanitizer (leak
# checking on) and UndefinedBehaviorSanitizer into build-asan/ and runs them
# there. The first finding ends the program that made it with a report, and
# the test that ran it fails. ./test runs this after the plain suite; the
# packages it needs are the plain suite's. This build uses clang, the plain
# one g++, so that every test is built by both compilers the project uses
# (clang also builds the fuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCUBEGEN_TESTS=ON -DCUBEGEN_SANITIZE=ON >/dev/null
cmake --build build-asan

# A child that a test starts (the command, the window) inherits these.
# Leaks are checked at every program's exit; only libraries of the system
# are suppressed, in scripts/lsan.supp, each entry with its reason. A
# program that a test runs as another user reads the suppressions too, so
# they go to a folder anyone may read, not the clone, which may be private;
# the path is quoted, since the option parser ends a bare value at a space.
supp_dir="$(mktemp -d)"
trap 'rm -rf "$supp_dir"' EXIT
cp scripts/lsan.supp "$supp_dir/"
chmod 755 "$supp_dir"
chmod 644 "$supp_dir/lsan.supp"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=\"$supp_dir/lsan.supp\":print_suppressions=0"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
