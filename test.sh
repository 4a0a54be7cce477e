#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit suites and the end-to-end tests (in a private
# X server), the unit suites again under AddressSanitizer and UndefinedBehaviorSanitizer, the
# fuzz targets for a bounded time, and a static analysis pass. Run from anywhere: ./test.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/tools/need-packages.sh"
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs="$(nproc)"

echo "== formatting (the repository's .clang-format)"
(cd "$here" && find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror)

echo "== build and test"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLORIN_WERROR=ON >/dev/null
cmake --build "$here/build" -j"$jobs"
ctest --test-dir "$here/build" --output-on-failure -j"$jobs"

echo "== unit suites under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$here" -B "$here/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DPELLORIN_WERROR=ON \
  -DPELLORIN_SANITIZE=ON -DPELLORIN_BENCH=OFF >/dev/null
cmake --build "$here/build-sanitize" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$here/tests/lsan.supp" \
  ctest --test-dir "$here/build-sanitize" --output-on-failure -j"$jobs" -E '^e2e_' -LE soak

echo "== the readers of pictures and sounds under the fuzzer"
"$here/tools/run-fuzzers.sh" 60

echo "== static analysis"
cppcheck --quiet --error-exitcode=1 --std=c++20 --language=c++ --inline-suppr \
  --enable=warning,performance,portability \
  -I "$here/src/platform/core" -I "$here/src/platform/window" -I "$here/src/game" "$here/src"

echo "== the Windows program and its suites under Wine"
"$here/tools/windows-tests.sh"
echo "== all tests passed"
