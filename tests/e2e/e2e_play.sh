#!/usr/bin/env bash
# The game as a player meets it, in a real X window: title screen, "Start Game", the comic,
# play, a jump, a death, Enter to play again, and a click on the banner to end.
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$HERE/lib.sh"

start_at_title 0.5
shot "$E2E_TMP/title.png"
colours="$(check distinct "$E2E_TMP/title.png" 0 0 1920 1080)"
[ "$colours" -gt 200 ] || fail "the title screen shows only $colours colours"

click_at "$START_GAME_AT"
wait_window Form1 >/dev/null
# Keys go to the window under the pointer (no window manager here).
point_at "$IN_PLAY_AT"
sleep 1.0
shot "$E2E_TMP/play.png"
colours="$(check distinct "$E2E_TMP/play.png" $PLAY_AREA)"
[ "$colours" -gt 100 ] || fail "the play screen shows only $colours colours"

# Up: the flea rises into the empty sky above the carpets (screen x 238..357). A wave may
# have knocked it about or off already, so try a few times, with Enter after a death.
rose=""
for _ in $(seq 8); do
  shot_play "$E2E_TMP/before_jump.png"
  xdotool key Up
  sleep 0.35
  shot_play "$E2E_TMP/in_jump.png"
  moved="$(check changed "$E2E_TMP/before_jump.png" "$E2E_TMP/in_jump.png" 0 107 120 260)"
  [ "$moved" -gt 300 ] && { rose=yes; break; }
  xdotool key Return
  sleep 1.0
done
[ -n "$rose" ] || fail "the flea did not rise after Up (last try: $moved pixels changed)"

# Left alone, the flea is knocked off by a wave: the banner drops.
wait_banner
xdotool key Return
sleep 0.4
shot_play "$E2E_TMP/again.png"
left="$(check reddish "$E2E_TMP/again.png" $BANNER_AREA)"
[ "$left" -lt 100 ] || fail "the banner stayed after Enter ($left red pixels)"

wait_banner
click_at "$BANNER_AT"
wait_exit 10
[ "$GAME_RC" -eq 0 ] || fail "the game ended with status $GAME_RC after the banner click"

# The disk audio driver recorded what was mixed: some of it must be sound, not silence.
python3 - "$SDL_DISKAUDIOFILE" <<'PY' || fail "no sound was played"
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if any(data) else 1)
PY
echo "e2e play: ok"
