#!/usr/bin/env bash
# The tests' Wine set-up, run by ctest as fixture tests (cmake/wine_tests.cmake):
#   wine-fixture.sh start PREFIX plain|fonts   make the prefix once, start and warm its server
#   wine-fixture.sh stop PREFIX                stop its server
#   wine-fixture.sh display                    fail unless there is a display for windows
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
case ${1:-} in
  start) prepare_prefix "$2" "${3:-plain}" ;;
  stop) stop_prefix "$2" ;;
  display)
    if [ -z "${DISPLAY:-}" ]; then
      echo "no display for the window tests: run ctest under xvfb-run -a" >&2
      exit 1
    fi ;;
  *) echo "usage: wine-fixture.sh start PREFIX [plain|fonts] | stop PREFIX | display" >&2; exit 2 ;;
esac
