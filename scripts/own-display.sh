# Sourced by render.sh: a virtual display (Xvfb) of the script's own for a run that needs one,
# and its quiet end. The display runs in a session of its own: Ctrl-C reaches the terminal's
# foreground group, and the display must stay while the tool cleans up.
display_pid=

# start_display DIR: a new display, as DISPLAY, its server's process as $display_pid.
# DIR: a folder of the script's own for the number's file. The server is no child of the
# script's: bash can lose a child's end when a trap runs during wait, and its wait would then
# wait for the display for ever; with no other child it ends.
start_display() {
  local number=$1/display i
  display_pid=$(setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" \
    </dev/null >/dev/null 2>&1 & echo "$!")
  for ((i = 0; i < 200; i++)); do [ -s "$number" ] && break; sleep 0.05; done
  export DISPLAY=:$(tr -d '\n' <"$number")
  rm -f "$number"
}

# desktops_on_display [PROCESS_DIR...]: the numbers of Wine's desktop processes on DISPLAY,
# among the given /proc entries (all of them when none are given), one a line. Processes that
# end or cannot be read while it looks are passed over; its own status is always 0, as the
# script's errexit must not end the clean-up halfway.
desktops_on_display() {
  local dir name variable
  [ "$#" -gt 0 ] || set -- /proc/[0-9]*
  for dir in "$@"; do
    { read -r name <"$dir/comm"; } 2>/dev/null || continue
    [ "$name" = explorer.exe ] || continue
    while IFS= read -r -d '' variable; do
      if [ "$variable" = "DISPLAY=$DISPLAY" ]; then
        echo "${dir##*/}"
        break
      fi
    done 2>/dev/null <"$dir/environ" || true
  done
  return 0
}

# stop_display: for the EXIT trap. Wine's desktop processes take the standard error of the
# program that started them and outlive it by a few seconds; a display taken from under them
# makes them print a broken-connection line on the user's terminal after the run. Those on this
# script's own display are ended first, quietly (the display's end would end them anyway), then
# the display. It runs to its end whatever fails, and leaves the script's exit code as it was.
stop_display() {
  set +e
  [ -n "$display_pid" ] || return 0
  local desktops i
  desktops=$(desktops_on_display)
  [ -z "$desktops" ] || kill $desktops 2>/dev/null
  for ((i = 0; i < 100; i++)); do
    [ -z "$(desktops_on_display)" ] && break
    sleep 0.05
  done
  kill "$display_pid" 2>/dev/null
  return 0
}
