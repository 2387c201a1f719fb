#!/usr/bin/env bash
# The bash completion of cubegen-cli and cubegen, called the way bash calls
# it: every option of the program's --help after "-", only folders after -t
# and --init, files and folders after the command's -o, nothing after --where.
# Usage: cli_completion_test.sh COMPLETION_FILE CUBEGEN_CLI [CUBEGEN]
set -u
completion="$(realpath "$1")"
cli="$(realpath "$2")"
window="${3:+$(realpath "$3")}"
source /usr/share/bash-completion/bash_completion
source "$completion"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/tdir" "$work/tdir2" "$work/other"
touch "$work/tfile.s" "$work/other.s"
cd "$work"

# The candidates for the last of the words (bash has already split "=" off
# into a word of its own), sorted, on one line.
program=cubegen-cli
candidates() {
  COMP_WORDS=("$program" "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_LINE="${COMP_LINE// = /=}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _cubegen_cli "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

failures=0
expect() {
  local want="$1"
  shift
  local got
  got="$(candidates "$@")"
  if [ "$got" != "$want" ]; then
    echo "$program $*<TAB>: want '$want', got '$got'"
    failures=$((failures + 1))
  fi
}

# Every option a program's --help names, short and long.
help_options() {
  "$1" --help | grep -oE '(^|[ ,[|])--?[A-Za-z][-A-Za-z]*' | sed 's/^[ ,[|]//' |
    sort -u | paste -sd' '
}
options="$(help_options "$cli")"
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

if [ -n "$window" ]; then
  program=cubegen
  window_options="$(help_options "$window")"
  [ -n "$window_options" ] || { echo "no options in cubegen --help"; exit 1; }
  expect "$window_options" -
  expect "tdir tdir2" -t t
  expect "tdir tdir2" --templates = t
  expect "" t
fi

[ "$failures" -eq 0 ] && echo "completion: $options; ${window_options:-no window}"
exit "$failures"
