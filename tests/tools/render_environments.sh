#!/usr/bin/env bash
# scripts/render.sh in the environments a Linux user has: names beyond ASCII in every locale
# (C, LANG unset, one not installed, Latin-1) reach exactly the files given, never the file
# Wine's ASCII reading would name; the results' modes follow the user's umask and the replaced
# file, whoever started Wine's server under whatever umask; a TMPDIR that names no folder; a
# pipe as the input; a render under xvfb-run whose display ends right after it.
# Usage: render_environments.sh SOURCE_DIR (WINEPREFIX and VIRESKA_BUILD_DIR come from ctest).
set -uo pipefail
root=$1
source "$(dirname "$0")/process_test.sh"
render=$root/scripts/render.sh

noise_wav "$work/take.wav" 1
noise_wav "$work/other.wav" 2
bash "$render" "$work/take.wav" "$work/plain.wav" </dev/null >/dev/null 2>&1
check "a plain render of the take" [ -s "$work/plain.wav" ]

# stripped NAME: the name as Wine reads it in ASCII, every byte's high bit dropped.
stripped() { printf '%s' "$1" | LC_ALL=C tr '\200-\377' '\000-\177'; }

# A Latin-1 locale of the test's own (the machine need not have one installed).
latin1=$work/locales
mkdir "$latin1"
check "a Latin-1 locale is made" \
  localedef -c -i fr_FR -f ISO-8859-1 "$latin1/fr_FR.ISO-8859-1" 2>/dev/null

# Rows: a name, the environment (arguments of env), the input's and the output's names (in the
# locale's own bytes), and whether the script gets them as absolute paths.
rows=(
  "C locale|-u LANG -u LANGUAGE LC_ALL=C|täke ü.wav|rés.wav|absolute"
  "C locale, relative names|-u LANG -u LANGUAGE LC_ALL=C|täke ü.wav|rés.wav|relative"
  "LANG unset|-u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE|日本 täke.wav|sortie é.wav|relative"
  "a UTF-8 locale that is not installed|LC_ALL= LC_CTYPE= LANG=xx_XX.UTF-8|täke.wav|rés.wav|absolute"
  "LC_ALL=POSIX over a UTF-8 LANG|LANG=C.UTF-8 LC_ALL=POSIX|täke.wav|rés.wav|relative"
  "a Latin-1 locale|LOCPATH=$latin1 LC_ALL=fr_FR.ISO-8859-1|t"$'\xe4'"ke.wav|r"$'\xe9'"s.wav|absolute"
)
row_number=0
for row in "${rows[@]}"; do
  IFS='|' read -r name environment in out form <<<"$row"
  row_number=$((row_number + 1))
  dir=$work/names-$row_number
  mkdir "$dir"
  cp "$work/take.wav" "$dir/$in"
  # The files the stripped names would reach: another take, and a file that must stay as it is.
  cp "$work/other.wav" "$dir/$(stripped "$in")"
  printf decoy >"$dir/$(stripped "$out")"
  given_in=$in given_out=$out
  [ "$form" = relative ] || given_in=$dir/$in given_out=$dir/$out
  # shellcheck disable=SC2086  # the environment is a list of arguments
  summary=$(cd "$dir" && env $environment bash "$render" "$given_in" "$given_out" 2>"$work/err")
  rc=$?
  check "$name: exit 0 (rc $rc: $(cat "$work/err"))" [ "$rc" -eq 0 ]
  check "$name: the output named is the render of the input named" cmp -s "$dir/$out" "$work/plain.wav"
  check "$name: the file of the stripped output name is as it was" \
    [ "$(cat "$dir/$(stripped "$out")")" = decoy ]
  check "$name: nothing else is written" [ "$(ls "$dir" | wc -l)" -eq 4 ]
  check "$name: the summary shows the names as given" \
    grep -qF -- "$given_in -> $given_out" <<<"$summary"
done

# Without any UTF-8 locale on the machine (a stand-in for locale that knows none), a name
# beyond ASCII is refused by name before anything is written.
mkdir "$work/no-utf8" "$work/bin"
printf '#!/bin/sh\ncase "$1" in -a) printf "C\\nPOSIX\\n" ;; charmap) echo ANSI_X3.4-1968 ;; esac\n' \
  >"$work/bin/locale"
chmod +x "$work/bin/locale"
cp "$work/take.wav" "$work/no-utf8/täke.wav"
(cd "$work/no-utf8" && env -u LANG PATH="$work/bin:$PATH" LC_ALL=C bash "$render" täke.wav rés.wav \
  >/dev/null 2>"$work/err")
rc=$?
check "no UTF-8 locale: refused with 2 (rc $rc)" [ "$rc" -eq 2 ]
check "no UTF-8 locale: the message names the name ($(cat "$work/err"))" \
  grep -qF "render.sh: error: 'täke.wav' cannot reach the render tool intact" "$work/err"
check "no UTF-8 locale: nothing is written" [ "$(ls "$work/no-utf8")" = täke.wav ]

# Modes. The replaced file's own, through a link its target's, and its group.
group=
if [ "$(id -u)" -eq 0 ]; then group=100; else
  for g in $(id -G); do [ "$g" = "$(id -g)" ] || { group=$g; break; }; done
fi
mkdir "$work/modes"
cd "$work/modes" || exit 1
replaced_mode() {  # replaced_mode NAME MODE [GROUP]: a render over NAME keeps MODE (and GROUP)
  printf old >"$1"
  chmod "$2" "$1"
  [ -z "${3:-}" ] || chgrp "$3" "$1"
  bash "$render" "$work/take.wav" "$1" </dev/null >/dev/null 2>"$work/err"
  check "over a mode-$2 file: rendered ($(cat "$work/err"))" cmp -s "$1" "$work/plain.wav"
  check "over a mode-$2 file: its mode is kept ($(stat -c %a "$1"))" [ "$(stat -c %a "$1")" = "$2" ]
  [ -z "${3:-}" ] || check "over a mode-$2 file: its group is kept" [ "$(stat -c %g "$1")" = "$3" ]
}
replaced_mode private.wav 600
replaced_mode shared.wav 640 "$group"
replaced_mode open.wav 666
printf old >target.wav
chmod 600 target.wav
ln -s target.wav link.wav
bash "$render" "$work/take.wav" link.wav </dev/null >/dev/null 2>&1
check "through a link: the link stays" [ -L link.wav ]
check "through a link: the target keeps its mode" [ "$(stat -c %a target.wav)" = 600 ]
check "through a link: the target gets the audio" cmp -s target.wav "$work/plain.wav"

# A new file: 0666 less the run's umask, whatever the umask of the prefix's server. A prefix of
# the test's own, so that its server is started here.
prefix=$work/prefix
private_prefix "$prefix"
new_mode() {  # new_mode SERVER_UMASK RUN_UMASK EXPECTED
  WINEPREFIX=$prefix "$WINESERVER" -k </dev/null >/dev/null 2>&1
  WINEPREFIX=$prefix "$WINESERVER" -w </dev/null >/dev/null 2>&1
  (umask "$1" && WINEPREFIX=$prefix "$WINESERVER" -p </dev/null >/dev/null 2>&1)
  rm -f new.wav new.png
  (umask "$2" && WINEPREFIX=$prefix bash "$render" "$work/take.wav" new.wav --editor-png new.png \
    </dev/null >/dev/null 2>"$work/err")
  check "server under umask $1, run under $2: rendered ($(cat "$work/err"))" [ -s new.png ]
  check "server under umask $1, run under $2: the WAV is $3 ($(stat -c %a new.wav))" \
    [ "$(stat -c %a new.wav)" = "$3" ]
  check "server under umask $1, run under $2: the picture is $3 ($(stat -c %a new.png))" \
    [ "$(stat -c %a new.png)" = "$3" ]
}
new_mode 022 077 600
new_mode 077 022 644
WINEPREFIX=$prefix "$WINESERVER" -k </dev/null >/dev/null 2>&1

# The pending file of a long render over a private file is never open to anyone else.
noise_wav "$work/long.wav" 120
printf old >long-out.wav
chmod 600 long-out.wav
bash "$render" "$work/long.wav" long-out.wav </dev/null >/dev/null 2>&1 &
script=$!
seen=0 open_to_others=
while kill -0 "$script" 2>/dev/null; do
  for file in long-out.wav.*.partial; do
    [ -e "$file" ] || continue
    seen=$((seen + 1))
    mode=$(stat -c %a "$file" 2>/dev/null) || continue
    [ "$mode" = 600 ] || open_to_others+=" $mode"
  done
  sleep 0.01
done
wait "$script"
check "long render: its pending file was seen" [ "$seen" -gt 0 ]
check "long render: the pending file was never open to others ($open_to_others)" \
  [ -z "$open_to_others" ]
check "long render: the result is private" [ "$(stat -c %a long-out.wav)" = 600 ]
cd "$work" || exit 1

# A TMPDIR that names no folder: the render runs.
TMPDIR=$work/missing bash "$render" "$work/take.wav" "$work/tmpdir.wav" </dev/null >/dev/null \
  2>"$work/err"
rc=$?
check "missing TMPDIR: exit 0 (rc $rc: $(cat "$work/err"))" [ "$rc" -eq 0 ]
check "missing TMPDIR: rendered" cmp -s "$work/tmpdir.wav" "$work/plain.wav"

# A pipe as the input: refused as what it is, nothing written.
bash "$render" <(cat "$work/take.wav") "$work/piped.wav" </dev/null >/dev/null 2>"$work/err"
rc=$?
check "pipe input: exit 1 (rc $rc)" [ "$rc" -eq 1 ]
check "pipe input: called a pipe ($(cat "$work/err"))" grep -qE "^render.sh: error: the input '.*' is a pipe, not a file" "$work/err"
check "pipe input: nothing written" [ ! -e "$work/piped.wav" ]

# Under xvfb-run, whose display ends right after the script, in a prefix whose desktop the run
# itself starts: no line of the display's end reaches the user, and the run leaves nothing.
# Its server and services are started first, outside the run.
WINEPREFIX=$prefix "$WINESERVER" -p </dev/null >/dev/null 2>&1
WINEPREFIX=$prefix "$WINE" cmd /c exit </dev/null >/dev/null 2>&1
WINEPREFIX=$prefix VIRESKA_RUN=$$-xvfb xvfb-run -a bash "$render" "$work/take.wav" \
  "$work/xvfb.wav" --editor-png "$work/xvfb.png" </dev/null >"$work/out" 2>"$work/err"
rc=$?
left=$(left_after_run "$$-xvfb")
check "xvfb-run: exit 0 (rc $rc)" [ "$rc" -eq 0 ]
check "xvfb-run: the picture is written" [ -s "$work/xvfb.png" ]
check "xvfb-run: nothing about the display ($(cat "$work/out" "$work/err"))" \
  eval '! grep -qiE "X connection|broken|shutdown" "$work/out" "$work/err"'
check "xvfb-run: no process of the run is left ($left)" [ -z "$left" ]
WINEPREFIX=$prefix "$WINESERVER" -k </dev/null >/dev/null 2>&1

end_checks render_environments
