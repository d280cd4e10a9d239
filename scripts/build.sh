#!/usr/bin/env bash
# Configures and builds the module, the tools, the tests and the benchmark into build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIRESKA_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" "$@"
