#!/usr/bin/env bash
# scripts/render.sh end to end under Wine: Unix paths with a space and letters beyond ASCII
# (absolute and relative, shown as given), the phrase through the effect with a picture of
# the editor, exit codes passed on; the names and files only a Unix shell makes (links,
# devices, pipes, names Wine cannot spell); the picture after a run without a display.
# Usage: render_script.sh SOURCE_DIR (WINEPREFIX and VIRESKA_BUILD_DIR come from ctest).
set -uo pipefail
root=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/wine-env.sh"
source "$here/script_checks.sh"
mkdir -p "$work/my täke 日本"
lacks() { ! grep -q "$1" <<<"$2"; }
magic_is() { [ "$(head -c "${#2}" "$1" 2>/dev/null | tr -d '\0')" = "$2" ]; }

"$WINE" "$VIRESKA_BUILD_DIR/bin/vireska-phrase.exe" "$work/phrase.wav" \
  </dev/null >/dev/null
check "phrase written" magic_is "$work/phrase.wav" RIFF

out=$(bash "$root/scripts/render.sh" "$work/phrase.wav" "$work/my täke 日本/out.wav" --key A \
  --scale minor --editor-png "$work/my täke 日本/editor.png" 2>"$work/err")
rc=$?
check "render succeeds (rc $rc: $(cat "$work/err"))" [ "$rc" -eq 0 ]
check "corrected WAV written" magic_is "$work/my täke 日本/out.wav" RIFF
check "editor picture written" magic_is "$work/my täke 日本/editor.png" $'\x89PNG'
check "summary shows the key" grep -q "Root Key *A " <<<"$out"
check "summary shows the frames" grep -q "rendered" <<<"$out"
check "nothing left beside the outputs" [ "$(ls "$work/my täke 日本" | wc -l)" -eq 2 ]
check "summary shows the paths as given" grep -qF "$work/phrase.wav -> $work/my täke 日本/out.wav" <<<"$out"
check "no drive paths in the summary" lacks "Z:" "$out"

out=$(cd "$work/my täke 日本" && bash "$root/scripts/render.sh" ../phrase.wav "relative ü.wav" 2>"$work/err")
rc=$?
check "relative paths render (rc $rc: $(cat "$work/err"))" [ "$rc" -eq 0 ]
check "relative output written" magic_is "$work/my täke 日本/relative ü.wav" RIFF
check "summary shows relative paths as given" grep -qF "../phrase.wav -> relative ü.wav" <<<"$out"

bash "$root/scripts/render.sh" "$work/missing.wav" "$work/none.wav" 2>"$work/err" >/dev/null
rc=$?
check "missing input fails with 1 (rc $rc)" [ "$rc" -eq 1 ]
check "missing input is named as given" grep -qF "input file '$work/missing.wav' does not exist" "$work/err"
check "no output for a missing input" [ ! -e "$work/none.wav" ]

bash "$root/scripts/render.sh" "$work/phrase.wav" "$work/none.wav" --block 0 2>/dev/null >/dev/null
rc=$?
check "usage error passes exit code 2 (rc $rc)" [ "$rc" -eq 2 ]

# Names x file-system cases: each output is written as asked (through a link, to its target),
# or refused before any audio is processed (nothing on the standard output, whose first line
# comes just before the render) with the files there as they were.
cd "$work" || exit 1
source "$here/wav_shell.sh"
noise_wav src.wav 1 /dev/zero
content_is() { [ "$(cat "$1")" = "$2" ]; }
case_link_output() {
  printf old >real.wav; ln -s real.wav link.wav
  run 0 "" src.wav link.wav
  check "a link as output stays a link" [ -L link.wav ]
  check "its target gets the audio" magic_is real.wav RIFF
}
case_link_folder() {
  mkdir real-folder; ln -s real-folder linked-folder
  run 0 "" src.wav linked-folder/out.wav
  check "the linked folder stays a link" [ -L linked-folder ]
  check "the file lands in its target" magic_is real-folder/out.wav RIFF
}
case_device() {
  run 2 "cannot write output file '/dev/null': it is a device or a pipe, not a file" src.wav /dev/null
  check "/dev/null is still a device" [ -c /dev/null ]
}
case_pipe() {
  mkfifo pipe
  run 2 "cannot write output file 'pipe': it is a device or a pipe, not a file" src.wav pipe
  check "the pipe is still a pipe" [ -p pipe ]
}
case_other_case_output() {
  printf other >take-out.wav
  run 2 "cannot write output file 'TAKE-OUT.wav' under that exact name: through Wine it reaches '$PWD/take-out.wav'" src.wav TAKE-OUT.wav
  check "the other file is as it was" content_is take-out.wav other
  check "no file of the other case" [ ! -e TAKE-OUT.wav ]
}
case_other_case_input() {
  run 1 "input file '$PWD/SRC.WAV' does not exist (through Wine the name reaches '$PWD/src.wav'" "$PWD/SRC.WAV" out.wav
}
case_not_utf8_output() {
  run 2 "the output file name 'bad"$'\xef\xbf\xbd'".wav' is not valid UTF-8" src.wav $'bad\xff.wav'
}
case_not_utf8_input() {
  cp src.wav $'take\xff.wav'
  run 2 "the input file name 'take"$'\xef\xbf\xbd'".wav' is not valid UTF-8" $'take\xff.wav' out.wav
}
case_unwritable_folder() {
  if touch /sys/vireska-probe 2>/dev/null; then rm -f /sys/vireska-probe; return; fi
  run 1 "cannot create output file '/sys/out.wav': " src.wav /sys/out.wav
}
case_folder_output() {
  mkdir out.wav
  run 2 "cannot write output file 'out.wav': it is a folder; name a file" src.wav out.wav
}
case_longest_name() {
  local name
  name=$(printf 'x%.0s' {1..251}).wav
  run 0 "" src.wav "$name"
  check "a 255-byte name is written" magic_is "$name" RIFF
}
# run CODE ERROR ARGS...: the script's exit code, its one error line (none for 0), no standard
# output when refused, and nothing but the expected files left behind.
run() {
  local code=$1 error=$2 out rc
  shift 2
  out=$(bash "$root/scripts/render.sh" "$@" 2>"$work/err")
  rc=$?
  check "$case: exit code $code (rc $rc: $(cat "$work/err"))" [ "$rc" -eq "$code" ]
  if [ "$code" -ne 0 ]; then
    check "$case: the message" grep -qF "vireska-render: error: $error" "$work/err"
    check "$case: one line" [ "$(wc -l <"$work/err")" -eq 1 ]
    check "$case: refused before the render" [ -z "$out" ]
  fi
  check "$case: no partial file" [ -z "$(find . -name '*.partial')" ]
}
for case in case_link_output case_link_folder case_device case_pipe case_other_case_output \
  case_other_case_input case_not_utf8_output case_not_utf8_input case_unwritable_folder \
  case_folder_output case_longest_name; do
  mkdir "$work/$case" && cp src.wav "$work/$case/" && cd "$work/$case" && "$case"
  cd "$work" || exit 1
done

# The picture after a run without a display in the same prefix: the prefix's desktop keeps
# the lack of a display for as long as its server runs. A prefix of the test's own, sharing
# the fixture's drive (it is only read) but not its registry or its server.
prefix=$work/prefix
private_prefix "$prefix"
(
  export WINEPREFIX=$prefix
  unset DISPLAY
  "$WINESERVER" -p </dev/null >/dev/null 2>&1
  bash "$root/scripts/render.sh" src.wav first.wav </dev/null >/dev/null 2>&1
  bash "$root/scripts/render.sh" src.wav second.wav --editor-png editor.png </dev/null >/dev/null 2>"$work/err"
  echo $? >"$work/rc"
  "$WINESERVER" -k </dev/null >/dev/null 2>&1
)
check "the picture after a run without a display (rc $(cat "$work/rc"): $(cat "$work/err"))" [ "$(cat "$work/rc")" -eq 0 ]
check "that picture is written" magic_is editor.png $'\x89PNG'

end_checks render_script
