#!/usr/bin/env bash
# Builds the game for Windows x86-64 with the mingw-w64 cross compilers and puts the program
# beside a copy of its pictures and sounds in build-windows/dist/. Run from anywhere.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/tools/need-packages.sh"
need_packages cmake make g++-mingw-w64-x86-64-posix googletest
build="$here/build-windows"
cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLORIN_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target pellorin
dist="$build/dist"
rm -rf "$dist"
mkdir -p "$dist"
# The title pictures are compiled into the program; every other asset is read at run time.
find "$here/assets" -maxdepth 1 -type f \( -name '*.png' -o -name '*.wav' \) -exec cp {} "$dist/" \;
x86_64-w64-mingw32-strip -o "$dist/pellorin.exe" "$build/src/game/pellorin.exe"
echo "Windows program: $dist/pellorin.exe"
