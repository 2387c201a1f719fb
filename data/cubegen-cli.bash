# bash completion for cubegen-cli: its options, folders after -t, files
# after -o.

_cubegen_cli() {
  local cur prev words cword split
  _init_completion -s || return

  case "$prev" in
    -t | --templates)
      _filedir -d
      return
      ;;
    -o | --output)
      _filedir
      return
      ;;
  esac
  $split && return

  if [[ "$cur" == -* ]]; then
    COMPREPLY=($(compgen -W '-t --templates -o --output -c --check -v --verbose
      -w --watch -h --help -V --version' -- "$cur"))
  fi
} && complete -F _cubegen_cli cubegen-cli
