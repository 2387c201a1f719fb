#!/usr/bin/env bash
# Builds the command alone, as on a server without a desktop: configured
# with -DCUBEGEN_WINDOW=OFF and no Scintilla source to find, into
# build-cli/, and holds its script for the example set to the full build's
# (build/, built first by ./test) byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."

no_scintilla="$(mktemp -d)"
trap 'rm -rf "$no_scintilla"' EXIT
cmake -S . -B build-cli -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUBEGEN_WINDOW=OFF \
  -DCUBEGEN_TESTS=OFF -DCUBEGEN_SCINTILLA_DIR="$no_scintilla" >/dev/null
cmake --build build-cli --target cubegen-cli
cmp <(build-cli/bin/cubegen-cli -t examples/templates) <(build/bin/cubegen-cli -t examples/templates)
echo "The command builds alone and writes the same script"
