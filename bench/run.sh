#!/usr/bin/env bash
# Builds the benchmark and the module's platform-maths variant it compares with (which an
# ordinary build skips), and runs the benchmark under Wine. Arguments go to the program
# (--quick: a short run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIRESKA_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" --target vireska-bench vireska_platform_maths_module
source "$root/scripts/wine-env.sh"
prepare_prefix "$build/wine/plain" plain
rc=0
WINEPREFIX=$build/wine/plain "$WINE" "$build/bin/vireska-bench.exe" "$@" </dev/null || rc=$?
stop_prefix "$build/wine/plain"
exit $rc
