#!/usr/bin/env bash
# Remakes every picture and sound in assets/ from the drawings and recipes in assets-src/.
# The results are committed, so only whoever changes the art needs these tools.
# Usage: tools/make-assets.sh [PICTURE...]   (picture names as in assets/, e.g. carpet1.png;
# with names only those pictures are redrawn and the sounds are left alone)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Each tool with the Debian package that provides it.
missing=()
for pair in rsvg-convert:librsvg2-bin convert:imagemagick sox:sox espeak-ng:espeak-ng python3:python3; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || missing+=("${pair#*:}")
done
# The drawings name these fonts; without them the comic's and the title's lettering would change.
fc-list : file | grep "DejaVuSans-Bold.ttf" >/dev/null || missing+=(fonts-dejavu-core)
if [ ${#missing[@]} -gt 0 ]; then
  echo "error: the asset tools are missing. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "Drawing the pictures:"
python3 -B "$here/assets-src/build.py" "$here/assets" "$@"
if [ $# -eq 0 ]; then
  echo "Making the sounds."
  bash "$here/assets-src/sounds.sh" "$here/assets"
fi
echo "Done: assets/ is up to date."
