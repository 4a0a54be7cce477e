# Shared steps of the end-to-end tests: a private X server, the game started in it with the
# disk audio driver, screenshots and waiting for windows. Sourced by the e2e_*.sh scripts.
set -euo pipefail

E2E_TMP="$(mktemp -d)"
GAME_PID=""
XVFB_PID=""

e2e_cleanup() {
  # The game goes first, while its X server is still there: one that loses its display on the
  # way out can hang in the window system's library.
  if [ -n "$GAME_PID" ]; then
    kill "$GAME_PID" 2>/dev/null || true
    for _ in $(seq 30); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$GAME_PID" 2>/dev/null || true
  fi
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
# A fail in a command substitution or a subshell signals the script itself (below), which then
# ends the same way, cleaning up on its way out.
E2E_SCRIPT_PID=$$
trap 'exit 1' TERM

# Ends the whole test script with a message, wherever it is called: `exit` alone would end only
# the subshell of a $(...) or ( ... ), and the script would go on as if the check had passed.
fail() {
  echo "FAIL: $*" >&2
  [ "$BASHPID" = "$E2E_SCRIPT_PID" ] || kill -TERM "$E2E_SCRIPT_PID"
  exit 1
}

. "$(dirname "${BASH_SOURCE[0]}")/../../tools/private-x.sh"

# Starts Xvfb on a free display number and exports DISPLAY.
start_x() { start_private_x "$E2E_TMP" || fail "Xvfb did not start"; }

# Starts the game from `dir` (the assets folder by default), sounds recorded to a file.
start_game() {
  local dir="${1:-$ASSETS_DIR}"
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
  (cd "$dir" && exec "$GAME") >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err" &
  GAME_PID=$!
}

# Starts the X server and the game, and waits for the title screen and $1 seconds more (0.3
# by default) for its first frames.
start_at_title() {
  start_x
  start_game
  wait_window Form2 >/dev/null
  sleep "${1:-0.3}"
}

# Waits (up to $2 seconds) for a visible window named $1; prints its id.
wait_window() {
  local name="$1" limit="${2:-20}" id=""
  for _ in $(seq $((limit * 10))); do
    id="$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $name: $(cat "$E2E_TMP/game.err")"
    sleep 0.1
  done
  fail "no window $name after ${limit}s"
}

# Waits (up to $1 seconds) for the game to end; sets GAME_RC to its exit status.
wait_exit() {
  local limit="${1:-10}"
  for _ in $(seq $((limit * 10))); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      GAME_RC=0
      wait "$GAME_PID" || GAME_RC=$?
      GAME_PID=""
      return 0
    fi
    sleep 0.1
  done
  fail "the game did not end within ${limit}s"
}

# Writes a screenshot of the whole screen to $1 (PPM).
shot() { import -window root "$1"; }
# The same, only the play screen (window at 238,3, 1024 x 668), quick to take.
shot_play() { import -window root -crop 1024x668+238+3 +repage "$1"; }

# Runs the picture checker on a screenshot: shot.py <file> <check> <args...>.
check() { python3 "$HERE/shot.py" "$@"; }
