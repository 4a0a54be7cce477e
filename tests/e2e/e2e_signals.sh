#!/usr/bin/env bash
# SIGTERM and SIGINT end the game within a second wherever it is: the title screen, the
# credits, the comic, play, the "Loser" banner and the error dialog. It dies of the signal
# after a clean shutdown (status 128 + n), leaving no window and no helper process behind.
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$HERE/lib.sh"

# The comic shows for eleven ticks of a frame each; a large comic picture is read anew at each
# tick and holds it there for seconds. Magenta, but for the corner pixel that makes it opaque.
slow="$E2E_TMP/slow"
mkdir "$slow"
ln -s "$ASSETS_DIR"/* "$slow/"
rm "$slow/fluffycomix.png"
convert -size 4000x4000 xc:magenta -fill black -draw "point 0,3999" "$slow/fluffycomix.png"
elsewhere="$E2E_TMP/elsewhere"
mkdir "$elsewhere"

# Each brings a newly started game to one state.
to_title() {
  start_game "${1:-$ASSETS_DIR}"
  wait_window Form2 >/dev/null
  sleep 0.3
}
to_credits() {
  to_title
  click_at "$ABOUT_AT"
  sleep 0.6
}
start_play() {
  click_at "$START_GAME_AT"
  wait_window Form1 >/dev/null
  point_at "$IN_PLAY_AT" # keys go to the window under the pointer
}
to_comic() {
  to_title "$slow"
  start_play
  wait_play_shows "the comic" 30 0.1 30000 near 300 100 200 200 255 0 255
}
to_play() {
  to_title
  start_play
  sleep 1.5
}
to_banner() {
  to_play
  wait_banner
}
to_dialog() {
  start_game "$elsewhere" SDL_AUDIODRIVER=dummy
  wait_titled Pellorin 10 >/dev/null
  sleep 0.3
}

# Sends signal $1 to the game and checks how it ends.
end_by() {
  local number
  number="$(kill -l "$1")"
  # A script's background job may have SIGINT ignored, and the game keeps an ignored signal so.
  local ignored
  ignored="$(awk '/^SigIgn:/ { print $2 }' /proc/"$GAME_PID"/status)"
  [ $((0x$ignored >> (number - 1) & 1)) -eq 0 ] || fail "SIG$1 is ignored by the game as started here"
  local helpers
  helpers="$(game_children)"
  kill -"$1" "$GAME_PID"
  wait_exit 1
  [ "$GAME_RC" -eq $((128 + number)) ] || fail "SIG$1 ended the game with status $GAME_RC"
  no_window_left
  for pid in $helpers; do
    for _ in $(seq 10); do
      kill -0 "$pid" 2>/dev/null || continue 2
      sleep 0.1
    done
    fail "the game's helper process $pid outlived it"
  done
  HELPERS="$helpers"
}

start_x
for state in title credits comic play banner dialog; do
  for signal in TERM INT; do
    "to_$state"
    end_by "$signal"
    # SDL shows its X11 message box from a helper process: the check above saw one go.
    [ "$state" != dialog ] || [ -n "$HELPERS" ] || fail "no helper process showed the dialog"
    echo "$state, SIG$signal: ok (status $GAME_RC after ${GAME_MS} ms)"
  done
done
echo "e2e signals: ok"
