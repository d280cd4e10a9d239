#!/usr/bin/env bash
# Configures and builds the module, the tools, the tests and the benchmark into build/.
#   build.sh [--checked] [cmake --build arguments...]
# --checked builds the same with run-time checks into build-checked/ (the CI's second run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
checked=OFF
build=${VIRESKA_BUILD_DIR:-$root/build}
if [ "${1:-}" = --checked ]; then
  shift
  checked=ON
  build=${VIRESKA_CHECKED_BUILD_DIR:-$root/build-checked}
fi
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVIRESKA_CHECKED=$checked >/dev/null
cmake --build "$build" -j "$(nproc)" "$@"
