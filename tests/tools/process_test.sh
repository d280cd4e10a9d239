# Sourced first by the tests that run the render tool as real processes, with $root set to the
# source folder: Wine's settings, the checks, WAV files, and the processes of one run, found by
# a marker in their environment (VIRESKA_RUN=MARK, which every process of the run inherits, the
# tool in its own session, the virtual display and Wine's desktops among them).
source "$root/scripts/wine-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/script_checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wav_shell.sh"

# run_processes MARK: the processes still running whose environment holds VIRESKA_RUN=MARK.
run_processes() {
  local dir variable line
  for dir in /proc/[0-9]*; do
    { read -r line <"$dir/stat"; } 2>/dev/null || continue
    line=${line##*) }  # the state follows the command's name
    [ "${line%% *}" != Z ] || continue
    while IFS= read -r -d '' variable; do
      [ "$variable" = "VIRESKA_RUN=$1" ] && echo "${dir#/proc/}" && break
    done 2>/dev/null <"$dir/environ"
  done
}

# left_after_run MARK: what is still running 5 s after the run's end (then ended, so that no
# later row sees it).
left_after_run() {
  local i left
  for ((i = 0; i < 100; i++)); do
    left=$(run_processes "$1")
    [ -z "$left" ] && return
    sleep 0.05
  done
  echo "$left"
  kill -KILL $left 2>/dev/null
}
