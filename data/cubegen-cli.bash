# bash completion for cubegen-cli: its options, folders after -t and
# --init, files after -o; a line number after --where is the user's.

_cubegen_cli() {
  local cur prev words cword split
  _init_completion -s || return

  case "$prev" in
    -t | --templates | -i | --init)
      _filedir -d
      return
      ;;
    -o | --output)
      _filedir
      return
      ;;
    -l | --where)
      return
      ;;
  esac
  $split && return

  if [[ "$cur" == -* ]]; then
    COMPREPLY=($(compgen -W '-t --templates -o --output -l --where -i --init
      -c --check -v --verbose -w --watch -h --help -V --version' -- "$cur"))
  fi
} && complete -F _cubegen_cli cubegen-cli
