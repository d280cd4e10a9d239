# Sourced first by the render tool's shell tests: a scratch folder ($work, removed at the end),
# the check every test reports through, and the closing line.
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
