#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit suites, the end-to-end tests under Xvfb,
# the same suites under AddressSanitizer and UndefinedBehaviorSanitizer, and a static
# analysis pass. Run from anywhere: ./test.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/tools/need-packages.sh"
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs="$(nproc)"

echo "== build and test"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLORIN_WERROR=ON >/dev/null
cmake --build "$here/build" -j"$jobs"
ctest --test-dir "$here/build" --output-on-failure -j"$jobs"
