#!/usr/bin/env bash
# The render tool as a real process under Wine: Ctrl-C in a terminal (SIGINT to the whole
# foreground group, of the tool or of scripts/render.sh) stops a render midway, however many
# presses and however far apart: the run ends with 130 and one message, soon after the first
# press, with the partial file removed and an earlier output as it was; the line written before
# the render reached the standard output (a pipe) before the render. Signals to the script alone
# and to the tool stop the run the same way. Memory stays the same for a short and a long file.
# Usage: render_process.sh SOURCE_DIR (WINEPREFIX and VIRESKA_BUILD_DIR come from ctest).
set -uo pipefail
root=$1
source "$(dirname "$0")/process_test.sh"
partial_with_audio() { find "$work" -name '*.partial' -size +1M | grep -q .; }
now() { date +%s%N; }
running() {  # running PID: alive and not yet a zombie
  local state
  state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) && [ "$state" != Z ]
}

# Interrupts x timings. A row: how the tool runs, then the presses' times after the first in
# milliseconds. The process must be gone within a bound far above its own clean-up (0.1 to
# 0.3 s) and below the fixed wait the handler once had (4 s), on a loaded machine too.
noise_wav "$work/long.wav" 600
bound_ms=2500

# Wine starts the prefix's desktop process for the first program that makes a window, and that
# process inherits the program's session and standard error and lives on. Started here first, on
# the test's display, it is in none of the runs below, as it is when other window tests came
# before (otherwise a run would seem to leave a process behind, and its error file would get
# the desktop's lines when a display it used goes away).
noise_wav "$work/desktop.wav" 1
"$WINE" "$VIRESKA_BUILD_DIR/bin/vireska-render.exe" "$work/desktop.wav" "$work/desktop-out.wav" \
  --editor-png "$work/desktop.png" </dev/null >/dev/null 2>&1
rm -f "$work"/desktop*
interrupt() {  # interrupt direct|script LATER_PRESSES_MS...
  local how=$1 rc start ended=0 elapsed sent=0
  shift
  local later=("$@")
  printf old >"$work/out.wav"
  # The script as from a terminal's shell, which leaves INT to its default (a shell without job
  # control starts its background commands with INT ignored).
  if [ "$how" = script ]; then
    setsid env --default-signal=INT bash "$root/scripts/render.sh" "$work/long.wav" \
      "$work/out.wav" >"$work/out" 2>"$work/err" &
  elif [ "$how" = "script with a picture" ]; then
    # No display: the script starts one for the picture, which a press must not take away.
    DISPLAY= setsid env --default-signal=INT bash "$root/scripts/render.sh" "$work/long.wav" \
      "$work/out.wav" --editor-png "$work/editor.png" >"$work/out" 2>"$work/err" &
  else
    setsid "$WINE" "$VIRESKA_BUILD_DIR/bin/vireska-render.exe" "$work/long.wav" "$work/out.wav" \
      </dev/null >"$work/out" 2>"$work/err" &
  fi
  local group=$!
  for ((i = 0; i < 600; i++)); do partial_with_audio && break; sleep 0.05; done
  local row="$how, presses at 0${later[*]/#/, } ms"
  [ "${#later[@]}" -le 3 ] || row="$how, $((${#later[@]} + 1)) presses to ${later[-1]} ms"
  check "$row: the render was under way" partial_with_audio
  check "$row: the line before the render came before it" grep -q "follows pitches from" "$work/out"
  start=$(now)
  kill -INT -- "-$group"
  while running "$group"; do
    elapsed=$((($(now) - start) / 1000000))
    if [ "$sent" -lt "${#later[@]}" ] && [ "$elapsed" -ge "${later[$sent]}" ]; then
      kill -INT -- "-$group" 2>/dev/null
      sent=$((sent + 1))
    fi
    [ "$elapsed" -gt 20000 ] && break
    sleep 0.01
  done
  ended=$((($(now) - start) / 1000000))
  # A run that hangs fails its row here rather than the whole test by its time limit.
  running "$group" && kill -KILL -- "-$group" 2>/dev/null
  wait "$group" 2>/dev/null
  rc=$?
  check "$row: ends with 130 (rc $rc)" [ "$rc" -eq 130 ]
  check "$row: gone soon after the first press (${ended} ms)" [ "$ended" -lt "$bound_ms" ]
  check "$row: one message ($(cat "$work/err"))" [ "$(tr -d '\r' <"$work/err")" = "vireska-render: error: interrupted; nothing was written to '$work/out.wav' and the partial file was removed" ]
  check "$row: no partial file is left" [ -z "$(find "$work" -name '*.partial')" ]
  check "$row: the earlier output is as it was" [ "$(cat "$work/out.wav")" = old ]
  check "$row: no picture" [ ! -e "$work/editor.png" ]
}
for how in direct script; do
  interrupt "$how"
  interrupt "$how" 50
  interrupt "$how" 300
  interrupt "$how" 1000
  interrupt "$how" 100 200
done
interrupt "script with a picture"
interrupt "script with a picture" 300
# A burst of presses, one every 10 ms for a second, across the stop and the end of the run. A
# press that reaches a Wine process while Wine is in its allocator (as while it sets up its
# window system) or between a fork and an exec (as when it starts a desktop process) can hang
# that process for good: the tool sets its window system up before the render, and the script
# keeps the tool out of the terminal's signals.
burst=($(seq 10 10 1000))
for how in direct direct direct script script "script with a picture"; do
  interrupt "$how" "${burst[@]}"
done

# Stops from outside x target: a signal to the script alone (kill, timeout, a closed terminal,
# an INT sent to it; KILL cannot be caught), or TERM to the tool's own process. Each row: the
# exit code (for the script 128 + the signal's number, soon after it), no process of the run
# left after a few seconds (a render orphaned by its script went on and could replace the
# output later), the earlier output as it was and no partial file.
stopped() {  # stopped script|tool SIGNAL CODE|nonzero
  local target=$1 signal=$2 code=$3 group rc start ended left i mark=$$-$1-$2
  printf old >"$work/out.wav"
  if [ "$target" = script ]; then
    # As from a terminal, as above.
    VIRESKA_RUN=$mark setsid env --default-signal=INT bash "$root/scripts/render.sh" \
      "$work/long.wav" "$work/out.wav" >"$work/out" 2>"$work/err" &
  else
    VIRESKA_RUN=$mark setsid "$WINE" "$VIRESKA_BUILD_DIR/bin/vireska-render.exe" \
      "$work/long.wav" "$work/out.wav" </dev/null >"$work/out" 2>"$work/err" &
  fi
  group=$!
  for ((i = 0; i < 600; i++)); do partial_with_audio && break; sleep 0.05; done
  local row="$signal to the $target"
  check "$row: the render was under way" partial_with_audio
  start=$(now)
  kill "-$signal" "$group"
  wait "$group" 2>/dev/null  # no notice of the KILL row's own kill
  rc=$?
  ended=$((($(now) - start) / 1000000))
  left=$(left_after_run "$mark")
  if [ "$code" = nonzero ]; then
    check "$row: fails (rc $rc)" [ "$rc" -ne 0 ]
  else
    check "$row: ends with $code (rc $rc)" [ "$rc" -eq "$code" ]
    check "$row: soon after the signal (${ended} ms)" [ "$ended" -lt "$bound_ms" ]
  fi
  check "$row: no process of the run left after 5 s ($left)" [ -z "$left" ]
  check "$row: the earlier output is as it was" [ "$(head -c 3 "$work/out.wav")" = old ]
  check "$row: no partial file is left" [ -z "$(find "$work" -name '*.partial')" ]
}
stopped script TERM 143
stopped script HUP 129
stopped script INT 130
stopped script KILL 137
# Wine gives TERM its default action, so the tool cannot choose its code; the system removes
# its partial file with the process.
stopped tool TERM nonzero

# Memory: the whole file is never held, so ten times the audio needs no more memory.
peak_kb() {  # peak_kb INPUT: the tool's largest resident size in KiB
  /usr/bin/time -f %M -o "$work/peak" "$WINE" "$VIRESKA_BUILD_DIR/bin/vireska-render.exe" \
    "$1" "$work/rendered.wav" </dev/null >/dev/null 2>&1
  cat "$work/peak"
}
noise_wav "$work/short.wav" 6
noise_wav "$work/ten-times.wav" 60
short=$(peak_kb "$work/short.wav")
long=$(peak_kb "$work/ten-times.wav")
echo "peak resident size: ${short} KiB for 6 s, ${long} KiB for 60 s (the 60 s file is 11 MiB)"
check "memory does not grow with the file (${short} KiB, ${long} KiB)" [ $((long - short)) -lt 4096 ]

end_checks render_process
