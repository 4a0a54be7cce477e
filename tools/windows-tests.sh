#!/usr/bin/env bash
# Cross-builds the game and its unit suites for Windows, runs every suite under Wine in a
# private X server with a fresh Wine folder, then the end-to-end run of the Windows program.
# Fails if anything fails. Run from anywhere: ./tools/windows-tests.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/tools/need-packages.sh"
need_packages "${WINDOWS_PACKAGES[@]}"
build="$here/build-windows"

echo "== Windows cross build"
"$here/tools/build-windows.sh"
cmake --build "$build" -j"$(nproc)"

tmp="$(mktemp -d)"
XVFB_PID=""
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
PATH="/usr/lib/wine:$PATH" # wine64 and wineserver live here on Debian

. "$here/tools/private-x.sh"
start_private_x "$tmp"

echo "== a fresh Wine folder"
export WINEPREFIX="$build/wine" WINEDEBUG=-all
rm -rf "$WINEPREFIX"
wine64 wineboot -i >"$tmp/wineboot.log" 2>&1 || { cat "$tmp/wineboot.log" >&2; exit 1; }
wineserver -w

echo "== unit suites under Wine"
failed=()
for suite in "$build"/tests/*_test.exe; do
  name="$(basename "$suite" .exe)"
  # The suites run where CTest would run them: in the tests build folder.
  if (cd "$build/tests" && "$here/tools/wine-run.sh" "$suite" --gtest_brief=1) >"$tmp/$name.log" 2>&1; then
    echo "passed: $name"
  else
    grep -v '^ALSA lib' "$tmp/$name.log" >&2 || true
    echo "FAILED: $name" >&2
    failed+=("$name")
  fi
done

echo "== end-to-end run under Wine"
# The run has an X server of its own: no Wine process of the suites may stay on this one.
wineserver -k 2>/dev/null || true
wineserver -w
if ! GAME="$build/dist/pellorin.exe" bash "$here/tests/e2e/e2e_windows.sh"; then
  failed+=(e2e_windows)
fi

if [ ${#failed[@]} -ne 0 ]; then
  echo "Windows tests failed: ${failed[*]}" >&2
  exit 1
fi
echo "== all Windows tests passed"
