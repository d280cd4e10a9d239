#!/usr/bin/env bash
# The main job: sets up the machine, builds the module and the tools, shows what a host sees
# of the module, then renders a voice-like phrase sung off A minor through the effect (key A,
# scale minor) and saves the corrected WAV and a picture of the editor under build/demo/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIRESKA_BUILD_DIR:-$root/build}
demo=$build/demo

if [ "${1:-}" != --demo ]; then
  bash "$root/scripts/setup.sh"
  bash "$root/scripts/build.sh" --target vireska-info vireska-phrase vireska-render
  # The editor's window needs a display, and Wine's own processes must start on it too.
  if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --demo
  fi
fi

source "$root/scripts/wine-env.sh"
export WINEPREFIX=$build/wine/fonts
prepare_prefix "$WINEPREFIX" fonts
trap 'stop_prefix "$WINEPREFIX"' EXIT
mkdir -p "$demo"

"$WINE" "$build/bin/vireska-info.exe" </dev/null | tr -d '\r'
echo
"$WINE" "$build/bin/vireska-phrase.exe" "$demo/phrase.wav" </dev/null | tr -d '\r'
echo
bash "$root/scripts/render.sh" "$demo/phrase.wav" "$demo/corrected.wav" --key A --scale minor \
  --editor-png "$demo/editor.png"
echo
echo "input phrase:   $demo/phrase.wav"
echo "corrected WAV:  $demo/corrected.wav"
echo "editor picture: $demo/editor.png"
