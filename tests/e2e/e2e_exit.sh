#!/usr/bin/env bash
# "Exit" on the title screen ends the program.
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$HERE/lib.sh"

start_at_title
click_at "$EXIT_AT"
wait_exit 10
[ "$GAME_RC" -eq 0 ] || fail "Exit ended the game with status $GAME_RC"
echo "e2e exit: ok"
