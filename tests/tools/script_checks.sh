# Sourced first by the render tool's shell tests: a scratch folder ($work, removed at the end),
# the check every test reports through, the closing line, and a Wine prefix of a test's own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then :; else echo "FAIL: $1"; failures=$((failures + 1)); fi
}
end_checks() {  # end_checks NAME: the exit code of the test
  [ "$failures" -eq 0 ] && echo "$1: all checks passed"
  exit $((failures > 0))
}

# private_prefix DIR: a prefix of the test's own at DIR, sharing the fixture's ($WINEPREFIX)
# drive, which it only reads, but not its registry or its server.
private_prefix() {
  mkdir "$1"
  cp -a "$WINEPREFIX/.update-timestamp" "$WINEPREFIX"/*.reg "$WINEPREFIX/dosdevices" "$1/"
  ln -s "$WINEPREFIX/drive_c" "$1/drive_c"
}
