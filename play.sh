#!/usr/bin/env bash
# Sets up, builds and plays Pellorin. Run from anywhere: ./play.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/tools/need-packages.sh"
need_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"

build="$here/build-play"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPELLORIN_TESTS=OFF -DPELLORIN_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target pellorin
# The game reads its pictures and sounds from its working directory.
cd "$here/assets"
exec "$build/src/game/pellorin"
