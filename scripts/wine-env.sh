# Sourced by the scripts that run Windows programs: Wine prefixes under the build tree,
# persistent servers, no debug output.
wine_bin_dir=/usr/lib/wine
WINE=$wine_bin_dir/wine64
WINESERVER=$wine_bin_dir/wineserver
export WINEDEBUG=-all
# No Mono or Gecko download prompts while a prefix is created.
export WINEDLLOVERRIDES="mscoree=;mshtml="

# Wine spells Unix names in the character set of LC_CTYPE, and only when the whole locale can
# be set (glibc keeps C otherwise). In C, POSIX or a locale that is not installed that set is
# ASCII, and Wine strips the high bit of every byte: täke.wav would reach tC$ke.wav, another
# file. For such a locale Wine gets a UTF-8 LC_CTYPE instead, the other categories as they
# were; a locale that works keeps its own set (UTF-8, or Latin-1 in which the user's names are
# spelt).
locale_categories=(LC_COLLATE LC_MESSAGES LC_MONETARY LC_NUMERIC LC_TIME LC_PAPER LC_NAME
  LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION)

# locale_spells_names: whether Wine, started now, can set the locale and reads names in more
# than ASCII.
locale_spells_names() {
  [ -z "$(locale 2>&1 >/dev/null)" ] && [ "$(locale charmap 2>/dev/null)" != ANSI_X3.4-1968 ]
}

# utf8_locale: the name of an installed UTF-8 locale, C.UTF-8 first; status 1 when none is.
utf8_locale() {
  local name first=
  while IFS= read -r name; do
    case $name in
      C.utf8 | C.UTF-8) echo "$name"; return 0 ;;
      *.utf8 | *.UTF-8) [ -n "$first" ] || first=$name ;;
    esac
  done < <(locale -a 2>/dev/null)
  [ -n "$first" ] && echo "$first"
}

# wine_names_locale: the locale the Wine programs of this script get, exported.
wine_names_locale() {
  local utf8
  locale_spells_names && return 0
  utf8=$(utf8_locale) || return 0  # nothing better: names beyond ASCII are refused (render.sh)
  # (Quietly: bash warns of every assignment of a locale it cannot set, the user's own too.)
  {
    if [ -n "${LC_ALL:-}" ]; then
      # LC_ALL stood for every category: it moves to LANG, under the one LC_CTYPE set below.
      export LANG=$LC_ALL
      unset LC_ALL "${locale_categories[@]}"
    fi
    export LC_CTYPE=$utf8
    locale_spells_names || export LC_ALL=$utf8  # another category fails: all in the UTF-8 one
  } 2>/dev/null
}
wine_names_locale

# prepare_prefix DIR [fonts] [LINGER]: creates the prefix once (with "fonts", "Segoe UI" maps
# to an installed family), then starts its server persistently (for LINGER seconds after its
# last program when given, else until it is stopped) and warms it with one program. Scripts
# that run side by side take turns at the creation: one makes the prefix, the others wait.
# Every Wine process gets /dev/null as stdio so that no long-lived helper holds our pipes.
prepare_prefix() {
  local dir kind=${2:-plain} linger=${3:-} lock
  dir=$(realpath -m "$1")
  mkdir -p "$dir"
  if [ ! -f "$dir/.vireska-ready" ]; then
    exec {lock}>"$dir/.vireska-lock"
    flock "$lock"
    # The lock's descriptor is closed for the Wine programs: their server would keep it.
    if [ ! -f "$dir/.vireska-ready" ] && ! create_prefix "$dir" "$kind" {lock}>&-; then
      exec {lock}>&-
      return 1
    fi
    exec {lock}>&-
  fi
  WINEPREFIX=$dir "$WINESERVER" "--persistent${linger:+=$linger}" </dev/null >/dev/null 2>&1 || true  # may run already
  WINEPREFIX=$dir "$WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# create_prefix DIR KIND: the prefix made and, with "fonts", mapped; marked ready only then.
create_prefix() {
  local dir=$1 kind=$2
  WINEPREFIX=$dir "$WINE" wineboot -i </dev/null >/dev/null 2>&1 || true
  if [ "$kind" = fonts ]; then
    # On the prefix's own drive, so that regedit gets an ASCII name whatever the folder's.
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"Segoe UI"="DejaVu Sans"\r\n' \
      >"$dir/drive_c/segoe-ui.reg"
    WINEPREFIX=$dir "$WINE" regedit 'C:\segoe-ui.reg' </dev/null >/dev/null 2>&1 || true
  fi
  WINEPREFIX=$dir "$WINESERVER" -w
  # Marked ready only when it was made (and mapped) for real, so that a failed attempt is
  # retried next time instead of leaving a prefix without the mapping.
  if [ -f "$dir/system.reg" ] && { [ "$kind" != fonts ] || grep -q '"Segoe UI"="DejaVu Sans"' "$dir/user.reg"; }; then
    touch "$dir/.vireska-ready"
  else
    echo "wine-env: could not prepare the Wine prefix $dir" >&2
    return 1
  fi
}

# Ends every Windows process of the prefix: only for a prefix no one else may be using.
stop_prefix() {
  WINEPREFIX=$1 "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
}

# Wine's server makes folders of its own in TMPDIR, and the scripts make theirs there: a TMPDIR
# that names no folder one can write in gives way to /tmp.
if [ -n "${TMPDIR:-}" ] && ! { [ -d "$TMPDIR" ] && [ -w "$TMPDIR" ] && [ -x "$TMPDIR" ]; }; then
  export TMPDIR=/tmp
fi
