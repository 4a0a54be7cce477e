#!/usr/bin/env bash
# The real program without a display, without an audio device, and started away from its files:
# it says what is wrong on standard error and ends (or plays on silently) as it should.
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$HERE/lib.sh"

# Starts the game from folder $1 with the environment that follows (env's arguments).
launch() {
  local dir="$1"
  shift
  (cd "$dir" && exec env "$@" "$GAME") >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err" &
  GAME_PID=$!
}

# Waits (up to $2 seconds) for standard error to hold the text $1.
wait_stderr() {
  for _ in $(seq $(($2 * 10))); do
    grep -qF -- "$1" "$E2E_TMP/game.err" && return 0
    sleep 0.1
  done
  fail "standard error does not say \"$1\": $(cat "$E2E_TMP/game.err")"
}

# Waits (up to $2 seconds) for a window titled $1 of any text type (xdotool misses the UTF-8
# titles of SDL's message boxes); prints its geometry as "W H X Y".
wait_titled() {
  local line=""
  for _ in $(seq $(($2 * 10))); do
    line="$(xwininfo -root -tree | grep -F "\"$1\":" | head -n1 || true)"
    [ -n "$line" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $1: $(cat "$E2E_TMP/game.err")"
    sleep 0.1
  done
  [ -n "$line" ] || fail "no window $1 after $2s"
  echo "$line" | grep -oE '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | head -n1 | tr 'x+' '  '
}

# No display at all: a clear message and a non-zero status, at once.
launch "$ASSETS_DIR" -i PATH="$PATH" HOME="$HOME"
wait_exit 10
[ "$GAME_RC" -ne 0 ] || fail "without a display the game ended with status 0"
grep -q "no display" "$E2E_TMP/game.err" || fail "no message about the display: $(cat "$E2E_TMP/game.err")"
echo "no display: ok (status $GAME_RC)"

start_x

# No audio device: the title screen shows and plays silently, and Exit ends it normally.
launch "$ASSETS_DIR" SDL_AUDIODRIVER=none_such
wait_window Form2 >/dev/null
wait_stderr "playing silently" 10
xdotool mousemove 288 270 click 1
wait_exit 10
[ "$GAME_RC" -eq 0 ] || fail "Exit without audio ended the game with status $GAME_RC"
echo "no audio device: ok"

# Away from its files: the error names the background picture and the folder searched, the
# dialog shows, and answering it with End ends the game with a non-zero status.
elsewhere="$E2E_TMP/elsewhere"
mkdir "$elsewhere"
launch "$elsewhere" SDL_AUDIODRIVER=dummy
wait_stderr "background_entity.png" 10
grep -qF "$elsewhere" "$E2E_TMP/game.err" || fail "the folder is not named: $(cat "$E2E_TMP/game.err")"
read -r w h x y <<<"$(wait_titled Pellorin 10)"
# Escape answers End; the pointer over the dialog gives it the keyboard without a window manager.
# Pressed again while the game runs, in case the first came before the dialog was ready.
for _ in $(seq 20); do
  kill -0 "$GAME_PID" 2>/dev/null || break
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) key Escape
  sleep 0.5
done
wait_exit 10
[ "$GAME_RC" -ne 0 ] || fail "End in the error dialog ended the game with status 0"
echo "missing files: ok (status $GAME_RC)"
echo "e2e faults: ok"
