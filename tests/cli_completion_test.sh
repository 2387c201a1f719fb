#!/usr/bin/env bash
# The bash completion of cubegen-cli, called the way bash calls it: every
# option of `cubegen-cli --help` after "-", folders after -t and --init,
# files and folders after -o, nothing after --where.
# Usage: cli_completion_test.sh COMPLETION_FILE CUBEGEN_CLI
set -u
completion="$(realpath "$1")"
cli="$(realpath "$2")"
source /usr/share/bash-completion/bash_completion
source "$completion"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/tdir" "$work/tdir2" "$work/other"
touch "$work/tfile.s" "$work/other.s"
cd "$work"

# The candidates for the last of the words (bash has already split "=" off
# into a word of its own), sorted, on one line.
candidates() {
  COMP_WORDS=(cubegen-cli "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_LINE="${COMP_LINE// = /=}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _cubegen_cli cubegen-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

failures=0
expect() {
  local want="$1"
  shift
  local got
  got="$(candidates "$@")"
  if [ "$got" != "$want" ]; then
    echo "cubegen-cli $*<TAB>: want '$want', got '$got'"
    failures=$((failures + 1))
  fi
}

# Every option --help names, short and long.
options="$("$cli" --help | grep -oE '(^|[ ,[|])--?[A-Za-z][-A-Za-z]*' | sed 's/^[ ,[|]//' |
  sort -u | paste -sd' ')"
[ -n "$options" ] || { echo "no options in cubegen-cli --help"; exit 1; }
expect "$options" -
expect "$options" -c -
expect "--templates" --te
expect "" -o -
expect "tdir tdir2" -t t
expect "tdir tdir2" -c --templates t
expect "tdir tdir2" --templates = t
expect "other other.s" -o o
expect "tdir tdir2 tfile.s" --output = t
expect "" -c t
expect "tdir tdir2" --init t
expect "" --where 1

[ "$failures" -eq 0 ] && echo "completion: $options"
exit "$failures"
