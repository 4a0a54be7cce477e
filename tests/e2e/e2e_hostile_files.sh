#!/usr/bin/env bash
# The real program with one of its files made hostile: a picture that loops other decoders, a
# named pipe, a sparse file of 2 GB, a sound at 1 Hz. Each gives its message (pictures: the
# error dialog; sounds: one line, and the title screen plays on) within a second, never a hang.
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$HERE/lib.sh"

# Makes $E2E_TMP/case a copy of the game's files with `$1` spoilt as `$2` says.
spoil() {
  local dir="$E2E_TMP/case" name="$1"
  rm -rf "$dir"
  mkdir "$dir"
  find "$ASSETS_DIR" -maxdepth 1 -type f -exec cp {} "$dir/" \;
  rm "$dir/$name"
  case "$2" in
    # The header of a real picture, then a text chunk that says it is longer than the file.
    overlong-text) { head -c 33 "$ASSETS_DIR/$name"; printf '\x00\x00\x03\xe8tEXtabc'; } >"$dir/$name" ;;
    pipe) mkfifo "$dir/$name" ;;
    sparse-2g) truncate -s 2G "$dir/$name" ;;
    # The sample rate (bytes 24 to 27) set to 1 Hz.
    rate-1hz) cp "$ASSETS_DIR/$name" "$dir/$name"
      printf '\x01\x00\x00\x00' | dd of="$dir/$name" bs=1 seek=24 conv=notrunc status=none ;;
  esac
}

# Waits (up to $2 ms after the game started) for standard error to hold $1; prints the ms it took.
message_within() {
  local started="$3" now
  for _ in $(seq 400); do
    now="$(now_ms)"
    grep -qF -- "$1" "$E2E_TMP/game.err" && { echo $((now - started)); return 0; }
    [ $((now - started)) -le "$2" ] || break
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.01
  done
  fail "no \"$1\" within $2 ms: $(head -c 2000 "$E2E_TMP/game.err")"
}

start_x

# Starts the game on the files with `$1` spoilt as `$2` says, and waits for the message that
# starts with $4 and holds the reason $3 on standard error; sets TOOK to the ms it took.
start_spoilt() {
  spoil "$1" "$2"
  local started
  started="$(now_ms)"
  start_game "$E2E_TMP/case"
  TOOK="$(message_within "$4 \"$1\"" 1500 "$started")"
  grep -qF -- "$3" "$E2E_TMP/game.err" || fail "$1 ($2): no reason: $(cat "$E2E_TMP/game.err")"
}

# Pictures: the message names the file and the reason, and the error dialog asks what to do.
for entry in "carpet1.png overlong-text the tEXt chunk runs past the end of the file" \
  "carpet2.png pipe not a regular file (a named pipe)" "carpet3.png sparse-2g file too large"; do
  read -r name fault reason <<<"$entry"
  start_spoilt "$name" "$fault" "$reason" "cannot load picture"
  [ "$(grep -vc '^CRITICAL' "$E2E_TMP/game.err")" -le 3 ] ||
    fail "$name ($fault): too much on stderr: $(head -c 2000 "$E2E_TMP/game.err")"
  wait_titled Pellorin 5 >/dev/null
  kill -TERM "$GAME_PID"
  wait_exit 1
  echo "$name ($fault): message after ${TOOK} ms, dialog shown"
done

# Sounds: one line, and the title screen goes on; Exit still ends the game normally.
for entry in "sobaka_shuh-shuh.wav rate-1hz unsupported sample rate" \
  "sobaka_shuh-shuh.wav pipe not a regular file (a named pipe)"; do
  read -r name fault reason <<<"$entry"
  start_spoilt "$name" "$fault" "$reason" "cannot play sound"
  wait_window Form2 >/dev/null
  sleep 1
  kill -0 "$GAME_PID" 2>/dev/null || fail "$name ($fault): the game ended: $(cat "$E2E_TMP/game.err")"
  # SDL's disk audio driver says twice that it writes to a file; beyond that, one line.
  [ "$(grep -vc '^CRITICAL' "$E2E_TMP/game.err")" -eq 1 ] ||
    fail "$name ($fault): not one line: $(cat "$E2E_TMP/game.err")"
  click_at "$EXIT_AT"
  wait_exit 10
  [ "$GAME_RC" -eq 0 ] || fail "$name ($fault): Exit ended the game with status $GAME_RC"
  echo "$name ($fault): one line after ${TOOK} ms, the title screen went on"
done
echo "e2e hostile files: ok"
