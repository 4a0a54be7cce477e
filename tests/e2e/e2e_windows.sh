#!/usr/bin/env bash
# The Windows program under Wine in a private X server: the title screen fills the screen,
# "Start Game" opens the play screen at its design position, the carpets scroll, Up makes the
# flea jump, SIGTERM ends it; in later runs "Exit" ends the program, the error dialog asks with
# "Go on" and "End" away from the program's files, and a screen of 256 colours is refused.
# GAME: pellorin.exe in a folder with its pictures and sounds (tools/build-windows.sh makes it).
# WINEPREFIX: the Wine folder to use (tools/wine-run.sh picks one in the build folder if unset).
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$HERE/lib.sh"
WINE_RUN="$HERE/../../tools/wine-run.sh"

# Starts the program from folder $1, by default its own, as a player would on Windows.
start_windows_game() {
  local game
  game="$(cd "$(dirname "$GAME")" && pwd)/$(basename "$GAME")"
  (cd "${1:-$(dirname "$game")}" && exec "$WINE_RUN" "$game") >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err" &
  GAME_PID=$!
}

# Sends SIGTERM: a Windows program has no signals, and Wine ends it at once, leaving no window.
end_by_term() {
  kill -TERM "$GAME_PID"
  wait_exit 1
  [ "$GAME_RC" -eq 143 ] || fail "SIGTERM ended the program with status $GAME_RC"
  no_window_left
}

# Prints "x y width height" of the window with id $1.
geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

[ -f "$GAME" ] || fail "no program at GAME=$GAME"
start_x
start_windows_game
title="$(wait_window Form2 60)"
[ "$(geometry "$title")" = "0 0 1920 1080" ] || fail "the title screen is not maximised: $(geometry "$title")"
sleep 0.5
shot "$E2E_TMP/title.png"
colours="$(check distinct "$E2E_TMP/title.png" 0 0 1920 1080)"
[ "$colours" -gt 200 ] || fail "the title screen shows only $colours colours"

click_at "$START_GAME_AT"
play="$(wait_window Form1 20)"
[ "$(geometry "$play")" = "$PLAY_AREA" ] || fail "the play screen is not at its design position: $(geometry "$play")"
point_at "$IN_PLAY_AT"
sleep 1.0

# The carpets scroll: the rows under the field change between two looks.
shot "$E2E_TMP/carpets1.png"
sleep 0.5
shot "$E2E_TMP/carpets2.png"
scrolled="$(check changed "$E2E_TMP/carpets1.png" "$E2E_TMP/carpets2.png" 238 380 860 280)"
[ "$scrolled" -gt 1000 ] || fail "the carpets did not scroll ($scrolled pixels changed)"

# Up: the flea rises into the empty sky above the carpets (screen x 238..357). Waves may have
# knocked it off already (Enter brings it back) or be knocking it back just then, when Up is
# ignored: a few tries, each after the key guard.
moved=0
for _ in 1 2 3 4 5; do
  xdotool key Return
  sleep 0.1
  shot_play "$E2E_TMP/before_jump.png"
  xdotool key Up
  sleep 0.35
  shot_play "$E2E_TMP/in_jump.png"
  moved="$(check changed "$E2E_TMP/before_jump.png" "$E2E_TMP/in_jump.png" 0 107 120 260)"
  [ "$moved" -gt 300 ] && break
  sleep 0.5
done
[ "$moved" -gt 300 ] || fail "the flea did not rise after Up ($moved pixels changed)"
end_by_term

# A second run: "Exit" on the title screen ends the program with status 0.
start_windows_game
wait_window Form2 60 >/dev/null
sleep 0.3
click_at "$EXIT_AT"
wait_exit 20
[ "$GAME_RC" -eq 0 ] || fail "Exit ended the program with status $GAME_RC"

# Away from its files: the error on standard error, and the system's message box with its
# buttons renamed; Escape answers End, which ends the program with status 1.
elsewhere="$E2E_TMP/elsewhere"
mkdir "$elsewhere"
start_windows_game "$elsewhere"
wait_stderr 'cannot load picture "background_entity.png"' 60
grep -qF "elsewhere" "$E2E_TMP/game.err" || fail "the folder is not named: $(cat "$E2E_TMP/game.err")"
read -r w h x y <<<"$(wait_titled Pellorin 20)"
# Pressed again while the program runs, in case a key came before the box took the keyboard.
for _ in $(seq 20); do
  kill -0 "$GAME_PID" 2>/dev/null || break
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) key Escape
  sleep 0.5
done
wait_exit 10
[ "$GAME_RC" -eq 1 ] || fail "End in the error dialog ended the program with status $GAME_RC"
# SIGTERM while the dialog is up ends the program as anywhere else.
start_windows_game "$elsewhere"
wait_titled Pellorin 60 >/dev/null
end_by_term

# A screen of 256 colours: the program says it cannot draw on it and ends.
restart_x -screen 0 1024x768x8
start_windows_game
wait_exit 60
[ "$GAME_RC" -ne 0 ] || fail "on an 8-bit screen the program ended with status 0"
grep -qF "cannot draw on this screen" "$E2E_TMP/game.err" ||
  fail "no word of the screen the program cannot draw on: $(cat "$E2E_TMP/game.err")"
echo "e2e windows: ok"
