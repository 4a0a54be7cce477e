#!/usr/bin/env bash
# Runs a Windows program built here under Wine, quietly. Without WINEPREFIX set, the Wine
# folder is "wine" in the build folder the program belongs to (the one holding CMakeCache.txt).
set -euo pipefail
program="$1"
shift
if [ -z "${WINEPREFIX:-}" ]; then
  dir="$(cd "$(dirname "$program")" && pwd)"
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do
    dir="$(dirname "$dir")"
  done
  [ -f "$dir/CMakeCache.txt" ] || { echo "wine-run: no build folder above $program" >&2; exit 2; }
  export WINEPREFIX="$dir/wine"
fi
export WINEDEBUG="${WINEDEBUG:--all}"
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
exec "$wine" "$program" "$@"
