# Sourced by the scripts that run Windows programs: Wine prefixes under the build tree,
# persistent servers, no debug output.
wine_bin_dir=/usr/lib/wine
WINE=$wine_bin_dir/wine64
WINESERVER=$wine_bin_dir/wineserver
export WINEDEBUG=-all
# No Mono or Gecko download prompts while a prefix is created.
export WINEDLLOVERRIDES="mscoree=;mshtml="

# prepare_prefix DIR [fonts]: creates the prefix once (with "fonts", "Segoe UI" maps to an
# installed family), then starts its server persistently and warms it with one program.
# Every Wine process gets /dev/null as stdio so that no long-lived helper holds our pipes.
prepare_prefix() {
  local dir kind=${2:-plain}
  dir=$(realpath -m "$1")
  mkdir -p "$dir"
  if [ ! -f "$dir/.vireska-ready" ]; then
    WINEPREFIX=$dir "$WINE" wineboot -i </dev/null >/dev/null 2>&1 || true
    if [ "$kind" = fonts ]; then
      local reg="$dir/segoe-ui.reg"
      printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"Segoe UI"="DejaVu Sans"\r\n' >"$reg"
      WINEPREFIX=$dir "$WINE" regedit "$(WINEPREFIX=$dir "$WINE" winepath -w "$reg" 2>/dev/null)" </dev/null >/dev/null 2>&1 || true
    fi
    WINEPREFIX=$dir "$WINESERVER" -w
    # Mark the prefix ready only when it was made (and mapped) for real, so that a failed
    # attempt is retried next time instead of leaving a prefix without the mapping.
    if [ -f "$dir/system.reg" ] && { [ "$kind" != fonts ] || grep -q '"Segoe UI"="DejaVu Sans"' "$dir/user.reg"; }; then
      touch "$dir/.vireska-ready"
    else
      echo "wine-env: could not prepare the Wine prefix $dir" >&2
      return 1
    fi
  fi
  WINEPREFIX=$dir "$WINESERVER" -p </dev/null >/dev/null 2>&1 || true  # may run already
  WINEPREFIX=$dir "$WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

stop_prefix() {
  WINEPREFIX=$1 "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
}

# to_windows_path PREFIX PATH
to_windows_path() {
  WINEPREFIX=$1 "$WINE" winepath -w "$2" 2>/dev/null | tr -d '\r'
}
