#!/usr/bin/env bash
# "Exit" on the title screen ends the program.
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$HERE/lib.sh"

start_x
start_game
wait_window Form2 >/dev/null
sleep 0.3
xdotool mousemove 288 270 click 1
rc="$(wait_exit 10)"
[ "$rc" -eq 0 ] || fail "Exit ended the game with status $rc"
echo "e2e exit: ok"
