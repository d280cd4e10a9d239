#!/usr/bin/env bash
# The render tool as a real process under Wine: Ctrl-C in a terminal (SIGINT to the whole
# foreground group of scripts/render.sh) stops a render midway, removes the partial file and
# leaves an earlier output as it was; memory stays the same for a short and a long file.
# Usage: render_process.sh SOURCE_DIR (WINEPREFIX and VIRESKA_BUILD_DIR come from ctest).
set -uo pipefail
root=$1
source "$root/scripts/wine-env.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then :; else echo "FAIL: $1"; failures=$((failures + 1)); fi
}

le() {  # le VALUE BYTES: little-endian bytes
  local v=$1 i
  for ((i = 0; i < $2; i++)); do printf "\\x$(printf %02x $(((v >> (8 * i)) & 255)))"; done
}
# noise_wav FILE SECONDS: 48 kHz 16-bit stereo noise
noise_wav() {
  local bytes=$(($2 * 48000 * 4))
  { printf RIFF; le $((36 + bytes)) 4; printf 'WAVEfmt '; le 16 4; le 1 2; le 2 2; le 48000 4
    le 192000 4; le 4 2; le 16 2; printf data; le "$bytes" 4
    head -c "$bytes" /dev/urandom; } >"$1"
}
partial_with_audio() { find "$work" -name '*.partial' -size +1M | grep -q .; }

# Ctrl-C: the render runs in a process group of its own, as a terminal's foreground job does.
noise_wav "$work/long.wav" 600
printf old >"$work/out.wav"
setsid bash "$root/scripts/render.sh" "$work/long.wav" "$work/out.wav" >/dev/null 2>"$work/err" &
group=$!
for ((i = 0; i < 600; i++)); do partial_with_audio && break; sleep 0.05; done
check "the render was under way" partial_with_audio
kill -INT -- "-$group"
wait "$group"
rc=$?
# 130 whether the script passes the tool's code on or ends by the signal itself; the message
# and the files below show the tool handled it.
check "interrupted run ends with 130 (rc $rc)" [ "$rc" -eq 130 ]
check "the tool says it was interrupted" grep -q "interrupted; nothing was written to '$work/out.wav' and the partial file was removed" "$work/err"
check "no partial file is left" [ -z "$(find "$work" -name '*.partial')" ]
check "the earlier output is as it was" [ "$(cat "$work/out.wav")" = old ]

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

[ "$failures" -eq 0 ] && echo "render_process: all checks passed"
exit $((failures > 0))
