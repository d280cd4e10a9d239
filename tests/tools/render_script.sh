#!/usr/bin/env bash
# scripts/render.sh end to end under Wine: Unix paths with a space and letters beyond ASCII
# (absolute and relative, shown as given), the phrase through the effect with a picture of
# the editor, and exit codes passed on.
# Usage: render_script.sh SOURCE_DIR (WINEPREFIX and VIRESKA_BUILD_DIR come from ctest).
set -uo pipefail
root=$1
source "$root/scripts/wine-env.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/my täke 日本"
failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then :; else echo "FAIL: $1"; failures=$((failures + 1)); fi
}
lacks() { ! grep -q "$1" <<<"$2"; }
magic_is() { [ "$(head -c "${#2}" "$1" 2>/dev/null | tr -d '\0')" = "$2" ]; }

"$WINE" "$VIRESKA_BUILD_DIR/bin/vireska-phrase.exe" "$(to_windows_path "$WINEPREFIX" "$work/phrase.wav")" \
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

[ "$failures" -eq 0 ] && echo "render_script: all checks passed"
exit $((failures > 0))
