#!/usr/bin/env bash
# Runs a WAV file through the plug-in with the project's render tool under Wine:
#   bash scripts/render.sh INPUT.wav OUTPUT.wav [--key A --scale minor ... --editor-png FILE]
# Takes ordinary Unix paths (the tool opens them through Wine's drive mapping and shows them
# as given) and passes the tool's exit code on.
# Uses WINEPREFIX when set (the tests do); otherwise the build tree's prefix with fonts.
# With --editor-png and no display it starts a virtual display (Xvfb) for the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIRESKA_BUILD_DIR:-$root/build}
tool=$build/bin/vireska-render.exe
source "$root/scripts/wine-env.sh"

if [ ! -f "$tool" ]; then
  echo "render.sh: $tool is not built (run: bash scripts/build.sh)" >&2
  exit 1
fi

# The editor picture needs a display: a virtual one unless the caller has one. It runs in a
# session of its own: Ctrl-C reaches the terminal's foreground group, and the display must
# stay while the tool cleans up.
wants_picture() {
  local arg
  for arg in "$@"; do
    [ "$arg" = -- ] && return 1
    [[ $arg == --editor-png || $arg == --editor-png=* ]] && return 0
  done
  return 1
}
display_pid=
trap '[ -z "$display_pid" ] || kill "$display_pid" 2>/dev/null || true' EXIT
start_display() {
  local number i
  number=$(mktemp)
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" </dev/null \
    >/dev/null 2>&1 &
  display_pid=$!
  for ((i = 0; i < 200; i++)); do [ -s "$number" ] && break; sleep 0.05; done
  export DISPLAY=:$(tr -d '\n' <"$number")
  rm -f "$number"
}
if [ -z "${DISPLAY:-}" ] && wants_picture "$@"; then
  start_display
fi

own_prefix=
if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX=$build/wine/fonts
  own_prefix=1
  prepare_prefix "$WINEPREFIX" fonts
fi

# Ctrl-C reaches the whole foreground group. The tool cleans up and ends with 130 itself, so
# the script waits for it and passes its code on instead of dying with the first press, and
# the filter of the tool's output ignores the signal, so that no line of it is lost. The
# filter passes each line on as it comes (the first one tells what the render can hear).
trap : INT
rc=0
"$WINE" "$tool" "$@" </dev/null | (trap '' INT; exec sed -u 's/\r$//') || rc=${PIPESTATUS[0]}
[ -z "$own_prefix" ] || stop_prefix "$WINEPREFIX"
exit "$rc"
