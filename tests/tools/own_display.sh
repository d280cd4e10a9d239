#!/usr/bin/env bash
# The render script's own display: which of Wine's desktop processes it takes for its own, and
# its end in the script's EXIT trap under errexit, which must run to its end, touch no other
# display's desktop and leave the script's exit code as it was, whatever the processes listed
# last are (a desktop on another display, one that has ended, one that cannot be read).
# Usage: own_display.sh SOURCE_DIR
set -uo pipefail
root=$1
source "$(dirname "$0")/script_checks.sh"
library=$root/scripts/own-display.sh

# A stand-in /proc: an entry is a name, its command and its environment ("-": none to read).
fake_process() {  # fake_process NAME COMMAND ENVIRONMENT...
  mkdir -p "$work/proc/$1"
  [ "$2" = - ] || echo "$2" >"$work/proc/$1/comm"
  [ "$3" = - ] || printf '%s\0' "${@:3}" >"$work/proc/$1/environ"
}
fake_process own explorer.exe DISPLAY=:5
fake_process own-later explorer.exe HOME=/root DISPLAY=:5 LANG=C
fake_process other explorer.exe DISPLAY=:7
fake_process longer explorer.exe DISPLAY=:50
fake_process no-display explorer.exe HOME=/root
fake_process not-a-desktop Xvfb DISPLAY=:5
fake_process unreadable explorer.exe -
fake_process ended - -

# Rows: the entries in the order they are listed, then the desktops expected, as one line.
rows=(
  "own|own"
  "own other|own"
  "other own-later|own-later"
  "own longer|own"
  "own no-display|own"
  "own not-a-desktop|own"
  "own unreadable|own"
  "own ended|own"
  "other longer no-display not-a-desktop unreadable ended|"
  "own own-later other|own own-later"
)
for row in "${rows[@]}"; do
  IFS='|' read -r entries expected <<<"$row"
  dirs=()
  for entry in $entries; do dirs+=("$work/proc/$entry"); done
  got=$(DISPLAY=:5 bash -ec 'source "$1"; shift; desktops_on_display "$@"; echo end' _ \
    "$library" "${dirs[@]}" 2>&1 | tr '\n' ' ')
  want="${expected:+$expected }end "
  check "desktops on :5 among '$entries': '$want' (got '$got')" [ "$got" = "$want" ]
done

# The end of a run with its own display, with real processes: a desktop on the run's display,
# one on another, and a stand-in for the display's server.
mkdir -p "$work/bin"
cp "$(command -v sleep)" "$work/bin/explorer.exe"
DISPLAY=:4242 "$work/bin/explorer.exe" 60 &
own=$!
DISPLAY=:4243 "$work/bin/explorer.exe" 60 &
other=$!
sleep 60 &
server=$!
# The run that ends: errexit on, a failed command already handled, then its own exit code.
DISPLAY=:4242 bash -ec 'source "$1"; display_pid=$2; trap stop_display EXIT; false || :; exit 7' \
  _ "$library" "$server"
rc=$?
check "the run's exit code is kept (rc $rc)" [ "$rc" -eq 7 ]
wait "$own"
status=$?
check "the desktop on the run's display is ended (status $status)" [ "$status" -ne 0 ]
wait "$server"
status=$?
check "the run's display is ended (status $status)" [ "$status" -ne 0 ]
check "the desktop on another display is left" kill -0 "$other"
# With no display of its own, the run touches no desktop.
DISPLAY=:4243 bash -ec 'source "$1"; trap stop_display EXIT; exit 3' _ "$library"
rc=$?
check "no display of its own: the exit code is kept (rc $rc)" [ "$rc" -eq 3 ]
check "no display of its own: no desktop is ended" kill -0 "$other"
kill "$other"
wait "$other" 2>/dev/null

end_checks own_display
