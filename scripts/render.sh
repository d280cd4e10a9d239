#!/usr/bin/env bash
# Runs a WAV file through the plug-in with the project's render tool under Wine:
#   bash scripts/render.sh INPUT.wav OUTPUT.wav [--key A --scale minor ... --editor-png FILE]
# Takes ordinary Unix paths (the tool opens them through Wine's drive mapping and shows them
# as given) and passes the tool's exit code on. Renders may run side by side.
# Uses WINEPREFIX when set (the tests do); otherwise the build tree's prefix with fonts.
# With --editor-png and no display it starts a virtual display (Xvfb) for the run.
# However the script ends (Ctrl-C, kill, timeout, a closed terminal, even SIGKILL), the render
# ends with it and leaves the output as it was.
set -euo pipefail
# The WAV is the product and the summary a log: a standard output or error that fails (a reader
# that quits, a closed descriptor, a full disk) loses the lines it could not show, never the
# render, and never changes the exit code.
trap '' PIPE
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIRESKA_BUILD_DIR:-$root/build}
tool=$build/bin/vireska-render.exe
source "$root/scripts/wine-env.sh"

# say MESSAGE: a line on the standard error, if it can take one.
say() { printf 'render.sh: %s\n' "$*" >&2 2>/dev/null || true; }

if [ ! -f "$tool" ]; then
  say "$tool is not built (run: bash scripts/build.sh)"
  exit 1
fi

source "$root/scripts/render-files.sh"
read_command "$@"

# Without a UTF-8 locale on the machine, Wine spells names in ASCII and would reach other files.
if ! locale_spells_names; then
  for arg in "$@"; do
    if beyond_ascii "$arg"; then
      say "error: '$arg' cannot reach the render tool intact: no UTF-8 locale is installed, and through Wine in this one ($(locale charmap 2>/dev/null)) letters beyond ASCII would name other files; install one (C.UTF-8)"
      exit 2
    fi
  done
fi
if [ "$asks_help" -eq 0 ] && [ -n "$input" ]; then
  kind=$(unreachable_input "$input")
  if [ -n "$kind" ]; then
    say "error: the input '$input' is $kind, not a file: the render tool reads its input as a file (save the stream to one first)"
    exit 1
  fi
fi

scratch=$(mktemp -d 2>/dev/null) || {
  say "error: cannot make a temporary folder in ${TMPDIR:-/tmp}"
  exit 1
}
pending_files=()
source "$root/scripts/own-display.sh"
# The pending files no render took (a refused command, a tool stopped early) go at the end.
end_run() {
  stop_display
  rm -rf -- "$scratch" "${pending_files[@]}" 2>/dev/null
  return 0
}
trap end_run EXIT
# The editor picture needs a display: a virtual one unless the caller has one.
if [ -z "${DISPLAY:-}" ] && [ -n "$picture" ] && [ "$asks_help" -eq 0 ]; then
  start_display "$scratch"
fi

if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX=$build/wine/fonts
  # Its server stays a while after the last program for the next render; it is never stopped
  # here: another render may be using it.
  prepare_prefix "$WINEPREFIX" fonts 30
fi

# open_pipe: a new pipe's ends as the descriptors $pipe_read and $pipe_write (through a fifo
# that is gone at once).
open_pipe() {
  mkfifo "$scratch/pipe"
  exec {pipe_both}<>"$scratch/pipe" {pipe_write}>"$scratch/pipe" {pipe_read}<"$scratch/pipe" \
    {pipe_both}<&-
  rm -f "$scratch/pipe"
}

# The tool stops as on Ctrl-C when its standard input closes: a pipe whose only writer is this
# script, so that the render ends with the script, however the script ends.
open_pipe
watch_read=$pipe_read watch_write=$pipe_write
# The tool's standard output and error, to the filter.
open_pipe
out_read=$pipe_read out_write=$pipe_write
rm -rf -- "$scratch"  # nothing of the script's is left, however it ends

# The tool's lines as they come (the first one tells what the render can hear), without their
# carriage returns, each to the stream its mark names (see the tool's --supervised); unmarked
# lines are Wine's own, for the standard error. The last line, the result, ends the filter and
# becomes its exit code, no_result when there is none (a tool ended from outside, which Wine may
# end with 0). The filter reads no further: Wine's desktop process, started by the run, takes
# the tool's standard error and outlives it, and what it writes later (its broken-connection
# line when the display goes) is not the user's business. The filter ignores the signals that
# stop the render, so that no line of the clean-up is lost.
no_result=255
filter() {
  trap '' HUP INT TERM
  local line code=$no_result progress=0
  [ ! -t 2 ] || progress=1
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%$'\r'}
    case $line in
      "o vireska-render: exit "*)
        [[ ${line#o vireska-render: exit } =~ ^[0-9]+$ ]] && code=${BASH_REMATCH[0]}
        break ;;
      "o "*) printf '%s\n' "${line:2}" 2>/dev/null || true ;;
      "e "*) printf '%s\n' "${line:2}" >&2 2>/dev/null || true ;;
      "p "*) [ "$progress" -eq 0 ] || printf '%s' "${line:2}" >&2 2>/dev/null || true ;;
      *) printf '%s\n' "$line" >&2 2>/dev/null || true ;;
    esac
  done
  return "$code"
}

# Ctrl-C, kill, timeout and a closed terminal reach the script alone: the script closes the
# pipe, waits for the tool's clean-up (which ends with 130 and its message) and ends with 128 +
# the signal's number.
caught=0
signals=0
stop() {
  caught=$1
  signals=$((signals + 1))
  # One stop is enough: later signals are ignored, so that they cannot cut the waits below
  # short again (bash can lose a child's end when a trap runs during wait).
  trap '' HUP INT TERM
  if [ -n "$watch_write" ]; then exec {watch_write}>&-; watch_write=; fi
}
trap 'stop 1' HUP
trap 'stop 2' INT
trap 'stop 15' TERM
# finish PID: its exit code once it has ended, through any signal that cuts the wait short.
# Called with the standard error on the null device: the shell's own notice of a job ended by a
# signal ("line N: PID Killed ...") is not the user's business; the exit code says it.
finish() {
  local before code
  while :; do
    before=$signals
    code=0
    wait "$1" || code=$?
    [ "$signals" -ne "$before" ] || return "$code"
  done
}

# The results' pending files, with their modes (see pending_beside), made last: the signal
# traps above and the end of the run remove the ones no render took.
pending_options=()
if [ "$asks_help" -eq 0 ]; then
  for role in output picture; do
    [ -n "${!role}" ] || continue
    pending=$(pending_beside "${!role}")
    [ -n "$pending" ] || continue
    pending_files+=("$pending")
    pending_options+=("--$role-pending" "$pending")
  done
fi

# The tool runs in a session of its own, out of reach of the terminal's signals: Wine handles a
# Unix signal in ways that can hang the process it lands in at the wrong moment (while Wine
# allocates memory, or between a fork and an exec), and the pipe stops the render as well.
setsid -w "$WINE" "$tool" --supervised "${pending_options[@]}" "$@" <&"$watch_read" \
  >&"$out_write" 2>&"$out_write" {watch_read}<&- {watch_write}>&- {out_read}<&- {out_write}>&- &
tool_pid=$!
filter <&"$out_read" {watch_read}<&- {watch_write}>&- {out_read}<&- {out_write}>&- &
filter_pid=$!
exec {watch_read}<&- {out_read}<&- {out_write}>&-
# The tool's process itself is waited for: it may still hold the display after its output ends.
tool_rc=0
finish "$tool_pid" 2>/dev/null || tool_rc=$?
reported=0
finish "$filter_pid" 2>/dev/null || reported=$?
[ "$caught" -eq 0 ] || exit $((128 + caught))
if [ "$reported" -eq "$no_result" ]; then
  say "error: the render tool ended with exit status $tool_rc before telling its result; the output may not have been written"
  [ "$tool_rc" -ne 0 ] || tool_rc=1
  exit "$tool_rc"
fi
exit "$reported"
