#!/usr/bin/env bash
# CPU of the Windows program under Wine while playing: starts build-windows/dist/pellorin.exe
# in a private X server, presses "Start Game", then reads the CPU time of the game's process
# and of the X server from /proc over a stretch of play (Enter now and then brings a fallen
# flea back). Prints "name percent-of-a-core". Usage: bench/wine_play_cpu.sh [seconds] [runs]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}" runs="${2:-1}"
game="$here/build-windows/dist/pellorin.exe"
[ -f "$game" ] || { echo "no $game: run tools/build-windows.sh first" >&2; exit 1; }
PATH="/usr/lib/wine:$PATH"
export WINEPREFIX="$here/build-windows/wine" WINEDEBUG=-all
tmp="$(mktemp -d)"
XVFB_PID="" GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
. "$here/tools/private-x.sh"
start_private_x "$tmp"

# CPU ticks (user + system) of process $1.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

wait_window() {
  for _ in $(seq 600); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "no window $1" >&2
  return 1
}

hz="$(getconf CLK_TCK)"
for run in $(seq "$runs"); do
  (cd "$(dirname "$game")" && exec "$here/tools/wine-run.sh" "$game") >"$tmp/game.out" 2>&1 &
  GAME_PID=$!
  wait_window Form2
  sleep 1
  xdotool mousemove 288 126 click 1
  wait_window Form1
  xdotool mousemove 700 250
  sleep 2
  g0="$(ticks "$GAME_PID")" x0="$(ticks "$XVFB_PID")" t0="$(date +%s.%N)"
  for _ in $(seq $((seconds / 2))); do
    sleep 2
    xdotool key Return
  done
  g1="$(ticks "$GAME_PID")" x1="$(ticks "$XVFB_PID")" t1="$(date +%s.%N)"
  python3 -c "
t = $t1 - $t0
print(f'wine_play_cpu_pct {($g1 - $g0) / $hz / t * 100:.1f}')
print(f'xserver_play_cpu_pct {($x1 - $x0) / $hz / t * 100:.1f}')"
  kill "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
done
