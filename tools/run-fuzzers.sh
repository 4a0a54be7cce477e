#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for a bounded time, all at once, on a corpus seeded from the game's own files.
# A crash, a hang (one input taking over a second), a leak or too much memory fails the run;
# the input that did it is kept in build-fuzz/failures/ for a regression case.
# Run from anywhere: ./tools/run-fuzzers.sh [seconds per target, 60 by default]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="$here/build-fuzz"

# Each target and the kind of file (its extension below assets/) that seeds its corpus.
targets=(picture_fuzz:png sound_fuzz:wav)

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLORIN_WERROR=ON \
  -DPELLORIN_FUZZ=ON -DPELLORIN_TESTS=OFF -DPELLORIN_BENCH=OFF >/dev/null
names=()
for entry in "${targets[@]}"; do names+=("${entry%%:*}"); done
[ ${#names[@]} -gt 0 ] || { echo "no fuzz targets"; exit 0; }
cmake --build "$build" -j"$(nproc)" --target "${names[@]}"

rm -rf "$build/corpus" "$build/failures"
mkdir -p "$build/failures"
pids=()
for entry in "${targets[@]}"; do
  name="${entry%%:*}" ext="${entry#*:}"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  find "$here/assets" -name "*.$ext" -exec cp {} "$corpus/" \;
  # Inputs that once failed start every run too.
  [ -d "$here/tests/fuzz-regressions/$name" ] && cp "$here/tests/fuzz-regressions/$name"/* "$corpus/"
  (cd "$build" && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
    "$build/fuzz/$name" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=1024 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/failures/$name-" "$corpus" >"$build/$name.log" 2>&1) &
  pids+=($!)
done
failed=()
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then
    echo "fuzzed: $name ($(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$build/$name.log" | grep -oE '[0-9]+$') inputs in ${seconds}s)"
  else
    tail -n 40 "$build/$name.log" >&2
    echo "FUZZING FAILED: $name (the input is in $build/failures/)" >&2
    failed+=("$name")
  fi
done
[ ${#failed[@]} -eq 0 ]
