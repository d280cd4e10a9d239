#!/usr/bin/env bash
# The main job: sets up the machine, builds the module and shows what a host sees of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIRESKA_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" --target vireska-info

source "$root/scripts/wine-env.sh"
prepare_prefix "$build/wine/plain" plain
WINEPREFIX=$build/wine/plain "$WINE" "$build/bin/vireska-info.exe" </dev/null | tr -d '\r'
stop_prefix "$build/wine/plain"
