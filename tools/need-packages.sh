#!/usr/bin/env bash
# Makes sure the named Debian packages are installed: installs the missing ones when run as
# root, otherwise prints the exact install line and fails. Sourced by play.sh and test.sh.
need_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
      echo "error: could not install ${missing[*]}" >&2
      return 1
    }
  else
    echo "These Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}

# What building the game needs.
BUILD_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libspng-dev
  libsdl2-ttf-dev libfontconfig-dev fonts-liberation2)
# What playing needs on top: the X server's core fonts, which SDL's error dialog draws its
# text with (without them no dialog can be shown).
RUN_PACKAGES=(xfonts-base)
# What the test suites, the end-to-end tests and the static analysis need on top; the end-to-end
# tests see the error dialog, so the fonts of playing are here too.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils python3
  cppcheck clang clang-format libclang-rt-14-dev "${RUN_PACKAGES[@]}")
# What the Windows build and its tests under Wine need: the cross compilers, GoogleTest's
# sources, Wine with the X libraries its display driver loads, and the X tools of the
# end-to-end run.
WINDOWS_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix googletest wine wine64 fonts-wine fonts-liberation2
  libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1 libxcomposite1 xvfb xauth xdotool imagemagick
  python3)
