# Sourced by render.sh: the files of a run as the user named them, the checks only a Unix shell
# can make of them, and the pending files the render writes, made with the modes the results
# must have.

# read_command ARGS...: the command's files, found as the render tool finds them: $input and
# $output (the first two arguments that are not options), $picture (the last --editor-png);
# $asks_help=1 when the command only asks for the usage.
read_command() {
  local arg option only=0 files=()
  input= output= picture= asks_help=0
  while [ "$#" -gt 0 ]; do
    arg=$1
    shift
    if [ "$only" -eq 0 ]; then
      case $arg in
        --help | -h) asks_help=1; return 0 ;;
        --) only=1; continue ;;
        --supervised) continue ;;
        --*=*) option=${arg%%=*}; [ "$option" != --editor-png ] || picture=${arg#*=}; continue ;;
        -?*)
          # Every other option takes the next argument as its value.
          [ "$arg" != --editor-png ] || picture=${1-}
          [ "$#" -eq 0 ] || shift
          continue ;;
      esac
    fi
    files+=("$arg")
  done
  input=${files[0]-} output=${files[1]-}
}

# beyond_ascii TEXT: whether TEXT holds a byte above 127.
beyond_ascii() {
  local LC_ALL=C
  [[ $1 == *[$'\x80'-$'\xff']* ]]
}

# unreachable_input NAME: what the input is when the tool, whose files Wine's server opens,
# cannot read it as the user means: a pipe, a device or a socket, or a descriptor of this
# shell's (the server's /dev/fd and /proc/self are its own); nothing for a file.
unreachable_input() {
  if [ -p "$1" ]; then echo "a pipe"
  elif [ -c "$1" ] || [ -b "$1" ]; then echo "a device"
  elif [ -S "$1" ]; then echo "a socket"
  elif [[ -e $1 && $(realpath -s -- "$1") == @(/dev/fd/*|/dev/std@(in|out|err)|/proc/@(self|thread-self|+([0-9]))/*) ]]; then
    echo "an open descriptor of the shell"
  fi
}

# Name limits: a file name of at most 255 bytes, the pending one being the target's with
# ".XXXXXXXXXX.partial" (19 bytes) added.
pending_suffix_bytes=19
max_name_bytes=255

# pending_name NAME: NAME cut (after a whole character) so that the pending name fits.
pending_name() {
  local LC_ALL=C name=$1 keep=$((max_name_bytes - pending_suffix_bytes))
  if [ "${#name}" -gt "$keep" ]; then
    name=${name:0:keep}
    while [[ $name == *[$'\x80'-$'\xff'] ]]; do name=${name%?}; done
  fi
  printf '%s' "$name"
}

# mode_for TARGET: the mode (octal digits) and the group (a number, or nothing for a new file's
# own) the result at TARGET must have: a replaced file's own permissions and group; for a new
# file 0666 less this run's umask, as a Unix tool gives it.
mode_for() {
  if [ -e "$1" ]; then
    stat -L -c '%a %g' -- "$1"
  else
    printf '%o \n' $((8#666 & ~8#$(umask)))
  fi
}

# pending_beside NAME: the empty file, beside NAME (beside its target when it is a link), that
# the render writes and renames over it, made here rather than by Wine's server, whose files get
# the umask of whoever started it and whose rename gives the result the pending file's mode.
# Made private, then given the result's group and mode, so that it is never open to more than
# the result will be; where the group cannot be kept, the group gets no more than others had.
# Prints its name; prints nothing where the tool must judge the name (a folder, a device, a
# missing folder or one that cannot be written: its own message says so).
pending_beside() {
  local target=$1 mode group pending permissions
  if [ -e "$target" ]; then
    [ -f "$target" ] || return 0
    target=$(realpath -e -- "$target") || return 0
  else
    [ ! -L "$target" ] || return 0  # a link to nothing: the tool decides
    target=$(realpath -m -- "$target") || return 0
  fi
  read -r mode group < <(mode_for "$target") || return 0
  pending=$(mktemp --suffix=.partial -- \
    "$(dirname -- "$target")/$(pending_name "$(basename -- "$target")").XXXXXXXXXX" \
    2>/dev/null) || return 0
  permissions=$((8#$mode & 8#777))
  if [ -n "$group" ] && [ "$group" != "$(stat -c %g -- "$pending")" ] &&
    ! chgrp -- "$group" "$pending" 2>/dev/null; then
    permissions=$(((permissions & ~8#070) | (permissions & (permissions & 8#007) << 3)))
  fi
  if ! chmod -- "$(printf '%o' "$permissions")" "$pending" 2>/dev/null; then
    rm -f -- "$pending"
    return 0
  fi
  printf '%s' "$pending"
}
