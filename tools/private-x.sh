#!/usr/bin/env bash
# start_private_x DIR [OPTION...]: starts an X server of our own (Xvfb, 1920 x 1080 in true
# colour, unless the options given to Xvfb after ours say otherwise, e.g. "-screen 0 1024x768x8"
# or "-fp built-ins") on a free display number, sets XVFB_PID and exports DISPLAY; DIR holds its
# log. Sourced by the end-to-end tests, the Windows tests and the benchmarks. Returns non-zero
# if the server did not start.
start_private_x() {
  local dir="$1"
  shift
  rm -f "$dir/display"
  Xvfb -displayfd 9 -screen 0 1920x1080x24 -nolisten tcp "$@" 9>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.05
  done
  [ -s "$dir/display" ] || { echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$dir/display")"
}
