#!/usr/bin/env bash
# Runs a WAV file through the plug-in with the project's render tool under Wine:
#   bash scripts/render.sh INPUT.wav OUTPUT.wav [--key A --scale minor ... --editor-png FILE]
# Takes ordinary Unix paths, converts them for Wine and passes the tool's exit code on.
# Uses WINEPREFIX when set (the tests do); otherwise the build tree's prefix with fonts.
# With --editor-png and no display it runs itself under xvfb-run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIRESKA_BUILD_DIR:-$root/build}
tool=$build/bin/vireska-render.exe
source "$root/scripts/wine-env.sh"

if [ ! -f "$tool" ]; then
  echo "render.sh: $tool is not built (run: bash scripts/build.sh)" >&2
  exit 1
fi

# The editor picture needs a display: a virtual one unless the caller has one.
if [ -z "${DISPLAY:-}" ] && [[ " $* " == *" --editor-png "* ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

own_prefix=
if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX=$build/wine/fonts
  own_prefix=1
  prepare_prefix "$WINEPREFIX" fonts
fi

# Every option of the tool takes one value; the values of the path options and the two file
# arguments are converted, everything else passes through untouched.
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --help|-h) args+=("$1"); shift ;;
    --editor-png|--module)
      [ $# -ge 2 ] || { args+=("$1"); shift; continue; }
      args+=("$1" "$(to_windows_path "$WINEPREFIX" "$2")"); shift 2 ;;
    --*)
      args+=("$1"); shift
      if [ $# -gt 0 ]; then args+=("$1"); shift; fi ;;
    *) args+=("$(to_windows_path "$WINEPREFIX" "$1")"); shift ;;
  esac
done

rc=0
"$WINE" "$tool" "${args[@]}" </dev/null | tr -d '\r' || rc=${PIPESTATUS[0]}
[ -z "$own_prefix" ] || stop_prefix "$WINEPREFIX"
exit "$rc"
