#!/usr/bin/env bash
# The real program without a display, without an audio device, started away from its files,
# on an X server without the fonts its error dialog needs and on one with 256 colours: it says
# what is wrong on standard error and ends (or plays on silently) as it should.
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$HERE/lib.sh"

# No display at all: a clear message and a non-zero status, at once.
start_game "$ASSETS_DIR" -i PATH="$PATH" HOME="$HOME"
wait_exit 10
[ "$GAME_RC" -ne 0 ] || fail "without a display the game ended with status 0"
grep -q "no display" "$E2E_TMP/game.err" || fail "no message about the display: $(cat "$E2E_TMP/game.err")"
echo "no display: ok (status $GAME_RC)"

start_x
# The dialog below is SDL's X11 message box, drawn with the server's core fonts: a stock Xvfb
# finds them where xfonts-base puts them.
[ -n "$(xlsfonts -fn '-*-*-*-*-*--*-*-*-*-*-*-iso10646-1' 2>/dev/null | head -n1)" ] ||
  fail "the X server has no core fonts for the error dialog (is xfonts-base installed?)"

# No audio device: the title screen shows and plays silently, and Exit ends it normally.
start_game "$ASSETS_DIR" SDL_AUDIODRIVER=none_such
wait_window Form2 >/dev/null
wait_stderr "playing silently" 10
click_at "$EXIT_AT"
wait_exit 10
[ "$GAME_RC" -eq 0 ] || fail "Exit without audio ended the game with status $GAME_RC"
echo "no audio device: ok"

# Away from its files: the error names the background picture and the folder searched on
# standard error, and the dialog asks whether to go on.
elsewhere="$E2E_TMP/elsewhere"
mkdir "$elsewhere"
error_line="Pellorin: cannot load picture \"background_entity.png\" (in $elsewhere): file not found"

# Answers the error dialog with key $1, pressed again while the dialog is there, in case the
# first came before it was ready (or before it moved to the middle of the screen); the
# pointer over it gives it the keyboard without a window manager.
answer_dialog() {
  local w h x y
  wait_titled Pellorin 10 >/dev/null
  for _ in $(seq 20); do
    read -r w h x y <<<"$(xwininfo -root -tree | grep -F '"Pellorin":' | head -n1 |
      grep -oE '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | tr 'x+' '  ' || true)"
    [ -n "$w" ] || return 0
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) key "$1"
    sleep 0.5
  done
  fail "the error dialog did not take $1"
}

# End (Escape) ends the game with status 1.
start_game "$elsewhere" SDL_AUDIODRIVER=dummy
wait_stderr "$error_line" 10
answer_dialog Escape
wait_exit 10
[ "$GAME_RC" -eq 1 ] || fail "End in the error dialog ended the game with status $GAME_RC"
! grep -q "cannot be shown" "$E2E_TMP/game.err" || fail "a dialog that was shown is said not to be"
echo "missing files, End: ok (status $GAME_RC)"

# Go on (Enter) carries on: the play screen opens and the game runs until it is ended.
start_game "$elsewhere" SDL_AUDIODRIVER=dummy
answer_dialog Return
wait_window Form1 10 >/dev/null
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after Go on: $(cat "$E2E_TMP/game.err")"
kill -TERM "$GAME_PID"
wait_exit 5
echo "missing files, Go on: ok"

# An X server without core fonts cannot show the dialog: standard error says so, and what
# follows, instead of offering a choice, and the game ends at once.
restart_x -fp built-ins
start_game "$elsewhere" SDL_AUDIODRIVER=dummy
wait_exit 10
[ "$GAME_RC" -eq 1 ] || fail "without a dialog the game ended with status $GAME_RC"
grep -qxF "$error_line" "$E2E_TMP/game.err" || fail "the error is not on standard error: $(cat "$E2E_TMP/game.err")"
grep -qxF "Pellorin: the error dialog cannot be shown (the X server has no core fonts to draw it with; on Debian they come with xfonts-base); the game ends." \
  "$E2E_TMP/game.err" || fail "no word of the dialog that cannot be shown: $(cat "$E2E_TMP/game.err")"
! grep -q "Go on" "$E2E_TMP/game.err" || fail "a choice is offered that never comes: $(cat "$E2E_TMP/game.err")"
echo "no core fonts: ok"

# A screen of 256 colours: the game cannot draw on it, says so and ends, before any window.
restart_x -screen 0 1024x768x8
start_game "$ASSETS_DIR" SDL_AUDIODRIVER=dummy
wait_exit 10
[ "$GAME_RC" -ne 0 ] || fail "on an 8-bit screen the game ended with status 0"
grep -qF "cannot draw on this screen" "$E2E_TMP/game.err" ||
  fail "no word of the screen the game cannot draw on: $(cat "$E2E_TMP/game.err")"
echo "8-bit screen: ok (status $GAME_RC)"
echo "e2e faults: ok"
