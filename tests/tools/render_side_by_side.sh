#!/usr/bin/env bash
# scripts/render.sh run several times at once in its default prefix (the build tree's, as a
# user runs it without WINEPREFIX): each render ends with exit 0 and its own whole output,
# whichever ends first, and none leaves a partial file.
# Usage: render_side_by_side.sh SOURCE_DIR (VIRESKA_BUILD_DIR comes from ctest).
set -uo pipefail
root=$1
source "$(dirname "$0")/script_checks.sh"
source "$(dirname "$0")/wav_shell.sh"

# The lengths differ, so that the shortest ends while the others still render (the effect runs
# at about 60 times real time here).
for seconds in 1 60 120; do noise_wav "$work/in-$seconds.wav" "$seconds"; done
together() {  # together SECONDS...: one render per length, all started at once
  local seconds pids=() i=0 rc row
  for seconds in "$@"; do
    env -u WINEPREFIX bash "$root/scripts/render.sh" "$work/in-$seconds.wav" \
      "$work/out-$seconds.wav" >"$work/log-$seconds" 2>&1 </dev/null &
    pids+=("$!")
  done
  for seconds in "$@"; do
    wait "${pids[i]}"
    rc=$?
    i=$((i + 1))
    row="$# renders at once, the one of $seconds s"
    check "$row: exit 0 (rc $rc: $(tail -3 "$work/log-$seconds"))" [ "$rc" -eq 0 ]
    # A 58-byte header and 8 bytes a frame.
    check "$row: its output is whole" \
      [ "$(stat -c %s "$work/out-$seconds.wav" 2>/dev/null)" = $((58 + seconds * 48000 * 8)) ]
    rm -f "$work/out-$seconds.wav"
  done
  check "$# renders at once: no partial file" [ -z "$(find "$work" -name '*.partial')" ]
}
together 1 120
together 1 60 120

end_checks render_side_by_side
