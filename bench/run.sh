#!/usr/bin/env bash
# Builds the benchmarks (Release) and prints the figures: the game frame against one copy of
# the frame buffer, then the whole game in a private X server (start-up, CPU on the title
# screen and in play, frame rate and gaps, key latency, peak memory), median of several runs.
# Usage: bench/run.sh [runs] [title seconds] [play seconds]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/tools/need-packages.sh"
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
runs="${1:-3}" title_s="${2:-30}" play_s="${3:-30}"
build="$here/build-bench"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target frame_bench loop_probe

echo "== game frame against one frame-buffer copy (median of 9 repetitions)"
(cd "$here/assets" && "$build/bench/frame_bench" --benchmark_repetitions=9 \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.5) | grep -E "median|Benchmark|---"

echo "== the whole game under Xvfb, $runs runs of ${title_s}s title + ${play_s}s play"
tmp="$(mktemp -d)"
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; rm -rf "$tmp"' EXIT
. "$here/tools/private-x.sh"
start_private_x "$tmp"
export SDL_AUDIODRIVER=dummy
for i in $(seq "$runs"); do
  t0="$(python3 -c 'import time; print(time.monotonic()*1000)')"
  (cd "$here/assets" && PROBE_T0_MS="$t0" "$build/bench/loop_probe" "$title_s" "$play_s") >"$tmp/run$i.txt"
done
python3 - "$tmp" "$runs" <<'PY'
import statistics, sys
folder, runs = sys.argv[1], int(sys.argv[2])
values = {}
for i in range(1, runs + 1):
    for line in open(f"{folder}/run{i}.txt"):
        name, value = line.split()
        values.setdefault(name, []).append(float(value))
for name, v in values.items():
    print(f"{name:24s} median {statistics.median(v):9.2f}   runs {' '.join(f'{x:.2f}' for x in v)}")
PY
