#!/usr/bin/env bash
# Starts the real program on the virtual X server, clicks its splash picture
# and checks the first frame of the main window on the screen.
# Arguments: the program, the checker, the screenshot to keep.
set -euo pipefail
program=$1 checker=$2 shot=$3
"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
# The splash: 400 x 300 at (179, 135); nothing else of the program is shown yet.
timeout 60 xdotool search --sync --onlyvisible --class plicorama > /dev/null
xdotool mousemove 379 285 click 1
timeout 60 xdotool search --sync --onlyvisible --name "Kelmora - Plicorama" > /dev/null
# The main window stands at (9, 8); its view fills the framed panel at its top left.
"$checker" "$shot" 10 9 540 540
