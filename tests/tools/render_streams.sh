#!/usr/bin/env bash
# scripts/render.sh whatever becomes of its own standard output and error: a reader that quits,
# a closed descriptor, a full disk. The exit code tells what became of the output (0: the file
# is whole and the same as a plain render's; otherwise the file is as it was and no partial file
# is left), the script prints none of its own internals, and no process of the run is left a few
# seconds after it ends. A run with its own virtual display says nothing of that display's end.
# Usage: render_streams.sh SOURCE_DIR (WINEPREFIX and VIRESKA_BUILD_DIR come from ctest).
set -uo pipefail
root=$1
source "$(dirname "$0")/process_test.sh"
render=$root/scripts/render.sh
tool=$VIRESKA_BUILD_DIR/bin/vireska-render.exe

noise_wav "$work/short.wav" 2
noise_wav "$work/long.wav" 60
# A data chunk that claims more than it holds: the tool warns on its standard error first.
noise_wav "$work/cut.wav" 4
truncate -s -96000 "$work/cut.wav"
for take in short long cut; do
  bash "$render" "$work/$take.wav" "$work/plain-$take.wav" </dev/null >/dev/null 2>&1
  check "a plain render of $take.wav" [ -s "$work/plain-$take.wav" ]
done

# Rows: a name, the input's name, the code expected, and the shell text that runs the script
# (or the tool itself) on "$in" and "$out" with the row's redirections ($render, $WINE, $tool
# and $work are set), ending with the exit code of the script or tool. The summary is a log: a stream that fails loses lines, never the render.
rows=(
  "standard output to a reader that quits after the first line, long render|long|0|bash \"\$render\" \"\$in\" \"\$out\" 2>\"\$work/err\" | head -1 >/dev/null; exit \${PIPESTATUS[0]}"
  "standard output to a reader that quits after the first line, short render|short|0|bash \"\$render\" \"\$in\" \"\$out\" 2>\"\$work/err\" | head -1 >/dev/null; exit \${PIPESTATUS[0]}"
  "standard output closed|short|0|bash \"\$render\" \"\$in\" \"\$out\" >&- 2>\"\$work/err\""
  "standard output on a full disk|short|0|bash \"\$render\" \"\$in\" \"\$out\" >/dev/full 2>\"\$work/err\""
  "standard error closed|short|0|bash \"\$render\" \"\$in\" \"\$out\" >\"\$work/err\" 2>&-"
  "standard error on a full disk|cut|0|bash \"\$render\" \"\$in\" \"\$out\" >\"\$work/err\" 2>/dev/full"
  "both to a reader that quits after the warning|cut|0|bash \"\$render\" \"\$in\" \"\$out\" 2>&1 | head -1 >/dev/null; exit \${PIPESTATUS[0]}"
  "the tool itself, standard output to a reader that quits after the first line|long|0|\"\$WINE\" \"\$tool\" \"\$in\" \"\$out\" 2>\"\$work/err\" | head -1 >/dev/null; exit \${PIPESTATUS[0]}"
  "the tool itself, standard output closed|short|0|\"\$WINE\" \"\$tool\" \"\$in\" \"\$out\" >&- 2>\"\$work/err\""
)
printf old >"$work/old"
row_number=0
for row in "${rows[@]}"; do
  IFS='|' read -r name take code command <<<"$row"
  row_number=$((row_number + 1))
  in=$work/$take.wav out=$work/out.wav
  cp "$work/old" "$out"
  : >"$work/err"
  VIRESKA_RUN=$$-$row_number in=$in out=$out render=$render WINE=$WINE tool=$tool work=$work \
    setsid bash -c "$command" </dev/null
  rc=$?
  left=$(left_after_run "$$-$row_number")
  check "$name: exits $code (rc $rc: $(cat "$work/err"))" [ "$rc" -eq "$code" ]
  if [ "$rc" -eq 0 ]; then
    check "$name: exit 0 and the output is a whole render" cmp -s "$out" "$work/plain-$take.wav"
  else
    check "$name: exit $rc and the output is as it was" cmp -s "$out" "$work/old"
  fi
  check "$name: no partial file is left" [ -z "$(find "$work" -name '*.partial')" ]
  check "$name: no process of the run is left ($left)" [ -z "$left" ]
  check "$name: no shell internals ($(cat "$work/err"))" \
    eval '! grep -qE "line [0-9]+:|write error" "$work/err"'
done

# The tool killed under the script (as by the system, out of memory): the code says so, the
# output is as it was, and the shell's own notice of the kill does not reach the user.
partial_with_audio() { find "$work" -name '*.partial' -size +1M | grep -q .; }
cp "$work/old" "$work/out.wav"
VIRESKA_RUN=$$-killed setsid bash "$render" "$work/long.wav" "$work/out.wav" </dev/null \
  >/dev/null 2>"$work/err" &
script=$!
for ((i = 0; i < 600; i++)); do partial_with_audio && break; sleep 0.05; done
for pid in $(run_processes "$$-killed"); do
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = vireska-render. ] && kill -KILL "$pid"
done
wait "$script"
rc=$?
left=$(left_after_run "$$-killed")
check "tool killed: fails (rc $rc)" [ "$rc" -ne 0 ]
check "tool killed: the output is as it was" cmp -s "$work/out.wav" "$work/old"
check "tool killed: no partial file is left" [ -z "$(find "$work" -name '*.partial')" ]
check "tool killed: says so as the script, with the tool's status ($(cat "$work/err"))" \
  [ "$(cat "$work/err")" = "render.sh: error: the render tool ended with exit status 137 before telling its result; the output may not have been written" ]
check "tool killed: no process of the run is left ($left)" [ -z "$left" ]

# On a terminal (a pseudo-terminal of script(1)) the progress line shows and is cleared at the
# end; on a file it does not show.
script -qec "bash '$render' '$work/long.wav' '$work/out.wav' >/dev/null" /dev/null </dev/null \
  >"$work/terminal"
rc=$?
check "on a terminal: exits 0 (rc $rc)" [ "$rc" -eq 0 ]
check "on a terminal: the progress line shows" grep -qa $'\rrendering .* %' "$work/terminal"
check "on a terminal: the line is cleared at the end" \
  [ "$(tail -c 62 "$work/terminal" | tr -d '\r\n ')" = "" ]
bash "$render" "$work/long.wav" "$work/out.wav" </dev/null >/dev/null 2>"$work/err"
check "on a file: no progress line" eval '! grep -q rendering "$work/err"'

# A picture without a display: the script's own display goes away at the end, and nothing of
# that reaches the user, while the tool's own lines still do.
DISPLAY= VIRESKA_RUN=$$-picture setsid bash "$render" "$work/short.wav" "$work/out.wav" \
  --editor-png "$work/editor.png" </dev/null >"$work/out" 2>"$work/err"
rc=$?
left=$(left_after_run "$$-picture")
check "picture with its own display: exits 0 (rc $rc: $(cat "$work/err"))" [ "$rc" -eq 0 ]
check "picture with its own display: the output is a whole render" \
  cmp -s "$work/out.wav" "$work/plain-short.wav"
check "picture with its own display: the picture is written" [ -s "$work/editor.png" ]
check "picture with its own display: the summary is shown" grep -q "rendered" "$work/out"
check "picture with its own display: nothing about the display ($(cat "$work/out" "$work/err"))" \
  eval '! grep -qiE "X connection|broken|shutdown" "$work/out" "$work/err"'
check "picture with its own display: no process of the run is left ($left)" [ -z "$left" ]

end_checks render_streams
