# Shared steps of the end-to-end tests: a private X server, the game started in it with the
# disk audio driver, screenshots and waiting for windows. Sourced by the e2e_*.sh scripts.
set -euo pipefail

E2E_TMP="$(mktemp -d)"

# Where things are on the private 1920 x 1080 screen: points to click ("x y") and the play
# screen's area ("left top width height"), from the forms' design positions.
START_GAME_AT="288 126" # "Start Game" at the top left of the maximised title screen
EXIT_AT="288 270"       # "Exit" below it
ABOUT_AT="1800 985"     # "About" at the bottom right
IN_PLAY_AT="700 250"    # a point on the play screen, where keys go (no window manager)
BANNER_AT="760 395"     # the end-of-game banner
PLAY_AREA="238 3 1024 668"
BANNER_AREA="336 338 450 130" # where the banner shows, in the play screen's own coordinates

# Clicks the left button at a point ("x y").
click_at() {
  local x y
  read -r x y <<<"$1"
  xdotool mousemove "$x" "$y" click 1
}
# Moves the pointer to a point ("x y").
point_at() {
  local x y
  read -r x y <<<"$1"
  xdotool mousemove "$x" "$y"
}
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

# Starts Xvfb on a free display number and exports DISPLAY; arguments go to Xvfb after ours.
# One at a time: a second would be left running at the end.
start_x() {
  [ -z "$XVFB_PID" ] || fail "an X server of this test runs already (restart_x changes it)"
  start_private_x "$E2E_TMP" "$@" || fail "Xvfb did not start: $*"
}

# Stops our X server (the game must have ended) and starts another with the given options.
restart_x() {
  [ -z "$GAME_PID" ] || fail "restart_x while the game runs"
  kill "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
  start_x "$@"
}

# Starts the game from `dir` (the assets folder by default), sounds recorded to a file. Any
# further arguments go to env before the game: VAR=value, or -i for an empty environment.
start_game() {
  local dir="${1:-$ASSETS_DIR}"
  [ $# -eq 0 ] || shift
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
  (cd "$dir" && exec env "$@" "$GAME") >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err" &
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

# Milliseconds of a monotonic-enough clock.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits (up to $1 seconds, 10 by default; a fraction will do) for the game to end; sets
# GAME_RC to its exit status (128 + n after death by signal n) and GAME_MS to the wait.
wait_exit() {
  local limit="${1:-10}" start deadline
  start="$(now_ms)"
  deadline=$((start + $(awk -v s="$limit" 'BEGIN { printf "%d", s * 1000 }')))
  while kill -0 "$GAME_PID" 2>/dev/null; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "the game did not end within ${limit}s"
    sleep 0.02
  done
  GAME_MS=$(($(now_ms) - start))
  GAME_RC=0
  wait "$GAME_PID" || GAME_RC=$?
  GAME_PID=""
}

# Waits (up to $2 seconds) for the game's standard error to hold the text $1.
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

# Fails if a window of the game (the play screen, the title screen, the error dialog) is
# still there a second after the game ended: the X server drops a client's windows at once.
no_window_left() {
  local left=""
  for _ in $(seq 10); do
    left="$(xwininfo -root -tree | grep -E '"(Form1|Form2|Pellorin)":' || true)"
    [ -z "$left" ] && return 0
    sleep 0.1
  done
  fail "windows left after the game ended: $left"
}

# The processes the game has started (SDL shows its message box from one), by id.
game_children() { cat /proc/"$GAME_PID"/task/*/children 2>/dev/null || true; }

# Writes a screenshot of the whole screen to $1 (PPM).
shot() { import -window root "$1"; }
# The same, only the play screen (PLAY_AREA), quick to take.
shot_play() {
  local left top width height
  read -r left top width height <<<"$PLAY_AREA"
  import -window root -crop "${width}x${height}+${left}+${top}" +repage "$1"
}

# Runs the picture checker on a screenshot: shot.py <file> <check> <args...>. A checker that
# fails ends the test: inside $(...) in a condition its status would be lost.
check() { python3 "$HERE/shot.py" "$@" || fail "shot.py $* failed"; }

# Waits (up to $2 looks, $3 seconds apart) until the picture check "$5 <shot> $6..." on the play
# screen counts more than $4 pixels; fails naming $1 otherwise.
wait_play_shows() {
  local what="$1" looks="$2" pause="$3" least="$4" kind="$5" count=0
  shift 5
  for _ in $(seq "$looks"); do
    shot_play "$E2E_TMP/look.png"
    count="$(check "$kind" "$E2E_TMP/look.png" "$@")"
    [ "$count" -gt "$least" ] && return 0
    sleep "$pause"
  done
  fail "$what did not show (the last look found $count pixels)"
}

# Waits (up to a minute) for the "Loser" banner to drop on the play screen.
wait_banner() { wait_play_shows "the banner" 120 0.5 300 reddish $BANNER_AREA; }
