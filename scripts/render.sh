#!/usr/bin/env bash
# Runs a WAV file through the plug-in with the project's render tool under Wine:
#   bash scripts/render.sh INPUT.wav OUTPUT.wav [--key A --scale minor ... --editor-png FILE]
# Takes ordinary Unix paths (the tool opens them through Wine's drive mapping and shows them
# as given) and passes the tool's exit code on.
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

rc=0
"$WINE" "$tool" "$@" </dev/null | tr -d '\r' || rc=${PIPESTATUS[0]}
[ -z "$own_prefix" ] || stop_prefix "$WINEPREFIX"
exit "$rc"
