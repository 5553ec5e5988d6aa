#!/usr/bin/env bash
# Starts the real program on the virtual X server, clicks its splash picture
# and checks the first frame of the main window on the screen.
# Arguments: the program, the checker, the screenshot to keep.
set -euo pipefail
program=$1 checker=$2 shot=$3
"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
# Waits up to a minute for a visible window matching the search. A search
# can fail with BadWindow when a window of the starting program vanishes
# while xdotool looks at it, so failures are retried rather than fatal.
wait_for_window() {
  local tries=600
  until xdotool search --onlyvisible "$@" > /dev/null 2>&1; do
    tries=$((tries - 1))
    if [ "$tries" -le 0 ]; then
      echo "no visible window for: $*" >&2
      return 1
    fi
    sleep 0.1
  done
}
# The splash: 400 x 300 at (179, 135); nothing else of the program is shown yet.
wait_for_window --class plicorama
xdotool mousemove 379 285 click 1
wait_for_window --name "Kelmora - Plicorama"
# The main window stands at (9, 8); its view fills the framed panel at its top left.
"$checker" "$shot" 10 9 540 540
