#!/usr/bin/env bash
# Runs ctest in the build tree (ctest itself prepares and stops the Wine prefixes); expects a
# display for the window tests (see test.sh). Arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIRESKA_BUILD_DIR:-$root/build}
exec ctest --test-dir "$build" -j "$(nproc)" --output-on-failure "$@"
