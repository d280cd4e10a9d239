#!/usr/bin/env bash
# Runs ctest with warm Wine servers for both test prefixes; expects a display (see test.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIRESKA_BUILD_DIR:-$root/build}
source "$root/scripts/wine-env.sh"
prepare_prefix "$build/wine/plain" plain
prepare_prefix "$build/wine/fonts" fonts
rc=0
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure "$@" || rc=$?
stop_prefix "$build/wine/plain"
stop_prefix "$build/wine/fonts"
exit $rc
