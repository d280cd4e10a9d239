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

# The editor picture needs a display: a virtual one unless the caller has one.
wants_picture() {
  local arg
  for arg in "$@"; do
    [ "$arg" = -- ] && return 1
    [[ $arg == --editor-png || $arg == --editor-png=* ]] && return 0
  done
  return 1
}
source "$root/scripts/own-display.sh"
trap stop_display EXIT
if [ -z "${DISPLAY:-}" ] && wants_picture "$@"; then
  start_display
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
  local dir
  dir=$(mktemp -d)
  mkfifo "$dir/pipe"
  exec {pipe_both}<>"$dir/pipe" {pipe_write}>"$dir/pipe" {pipe_read}<"$dir/pipe" {pipe_both}<&-
  rm -rf "$dir"
}

# The tool stops as on Ctrl-C when its standard input closes: a pipe whose only writer is this
# script, so that the render ends with the script, however the script ends.
open_pipe
watch_read=$pipe_read watch_write=$pipe_write
# The tool's standard output, to the filter.
open_pipe
out_read=$pipe_read out_write=$pipe_write

# The tool's lines as they come (the first one tells what the render can hear), without their
# carriage returns; its last line, the result, is kept back and becomes the filter's exit code,
# no_result when there is none (a tool ended from outside, which Wine may end with 0). The
# filter ignores the signals that stop the render, so that no line of the clean-up is lost.
no_result=255
filter() {
  trap '' HUP INT TERM
  local line code=$no_result
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%$'\r'}
    if [[ $line =~ ^vireska-render:\ exit\ ([0-9]+)$ ]]; then
      code=${BASH_REMATCH[1]}
    else
      printf '%s\n' "$line" 2>/dev/null || true
    fi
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

# The tool runs in a session of its own, out of reach of the terminal's signals: Wine handles a
# Unix signal in ways that can hang the process it lands in at the wrong moment (while Wine
# allocates memory, or between a fork and an exec), and the pipe stops the render as well.
setsid -w "$WINE" "$tool" --supervised "$@" <&"$watch_read" >&"$out_write" \
  {watch_read}<&- {watch_write}>&- {out_read}<&- {out_write}>&- &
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
  say "error: the render tool ended without a result (stopped from outside?); the output file may be missing"
  [ "$tool_rc" -ne 0 ] || tool_rc=1
  exit "$tool_rc"
fi
exit "$reported"
