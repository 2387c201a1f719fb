# bash completion for cubegen-cli and cubegen: their options, only folders
# after -t and --init, files after the command's -o; a line number after
# --where is the user's. Installed under both names, as bash loads a
# command's completion by the command's name.

_cubegen_cli() {
  local cur prev words cword split
  _init_completion -s || return
  # The command's own options beside the ones both programs share.
  local command=
  [[ ${1##*/} == cubegen-cli ]] && command=1

  case "$prev" in
    -t | --templates | -i | --init)
      _filedir -d
      return
      ;;
    -o | --output)
      [[ $command ]] && _filedir
      return
      ;;
    -l | --where)
      return
      ;;
  esac
  $split && return

  if [[ "$cur" == -* ]]; then
    local options='-t --templates -h --help -V --version'
    [[ $command ]] && options+=' -o --output -l --where -i --init -c --check -v --verbose
      -w --watch'
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
  fi
} && complete -F _cubegen_cli cubegen-cli cubegen
