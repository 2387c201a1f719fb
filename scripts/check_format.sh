#!/usr/bin/env bash
# Holds every C++ file of the repository to .clang-format: names each file
# that clang-format would change and exits 1 when there is one.
# `scripts/check_format.sh --fix` rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format.sh: clang-format is missing" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cc' '*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
differ=()
for file in "${files[@]}"; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done
[ ${#differ[@]} -eq 0 ] && exit 0
printf 'check_format.sh: not formatted as .clang-format says (scripts/check_format.sh --fix):\n' >&2
printf '  %s\n' "${differ[@]}" >&2
exit 1
