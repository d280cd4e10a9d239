#!/usr/bin/env bash
# vireska-phrase given names through a folder only a Unix shell names (letters beyond ASCII,
# spaces, & and parentheses): an absolute Unix path, a relative name, and a missing folder named
# as given in the error. Wine runs in the tests' own environment, without the scripts' locale
# set-up, which alone has to let it spell such names whatever the caller's locale.
# Usage: phrase_names.sh WINE_LOADER PHRASE_PROGRAM (WINEPREFIX and WINEDEBUG come from ctest).
set -uo pipefail
wine=$1
phrase=$2
source "$(dirname "$0")/script_checks.sh"
folder="$work/Mes prises & (ü) 日本"
mkdir -p "$folder"
riff() { [ "$(head -c 4 "$1" 2>/dev/null)" = RIFF ]; }

"$wine" "$phrase" "$folder/absolute é.wav" </dev/null >/dev/null 2>"$work/err"
rc=$?
check "an absolute Unix path is written (rc $rc: $(cat "$work/err"))" riff "$folder/absolute é.wav"

(cd "$folder" && "$wine" "$phrase" "relatif ü.wav" </dev/null >/dev/null 2>"$work/err")
rc=$?
check "a relative name is written (rc $rc: $(cat "$work/err"))" riff "$folder/relatif ü.wav"
check "nothing else is left in the folder" [ "$(ls -A "$folder" | wc -l)" -eq 2 ]

"$wine" "$phrase" "$folder/none/phrase.wav" </dev/null >/dev/null 2>"$work/err"
rc=$?
check "a missing folder fails with 1 (rc $rc)" [ "$rc" -eq 1 ]
check "the error names the file as given" \
  grep -qF "cannot create output file '$folder/none/phrase.wav': " "$work/err"
end_checks phrase_names
