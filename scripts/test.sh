#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test under Wine and a virtual display;
# then the same tests built with run-time checks (build-checked/). Arguments go to ctest (for
# example -R engine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$root/scripts/ctest-wine.sh" "$@"
bash "$root/scripts/build.sh" --checked
VIRESKA_BUILD_DIR=${VIRESKA_CHECKED_BUILD_DIR:-$root/build-checked} \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$root/scripts/ctest-wine.sh" "$@"
