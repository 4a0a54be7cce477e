#!/usr/bin/env bash
# The X server going away under a running game (the session ends) ends the game at once, with
# a line on standard error, instead of leaving it spinning a core.
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$HERE/lib.sh"

start_at_title
click_at "$START_GAME_AT"
wait_window Form1 >/dev/null
sleep 2
kill "$XVFB_PID"
XVFB_PID=""
wait_exit 5
[ "$GAME_RC" -ne 0 ] || fail "the game reported success without its display"
grep -q "X server went away" "$E2E_TMP/game.err" || fail "no word of the lost display: $(cat "$E2E_TMP/game.err")"
echo "e2e display lost: ok"
