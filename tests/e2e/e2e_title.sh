#!/usr/bin/env bash
# The title screen in a real window: the layout's button faces where they belong, and "About"
# turning the menu into the credits roll.
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$HERE/lib.sh"

start_at_title 0.5
shot "$E2E_TMP/menu.png"
# At 1920 x 1080 "Start Game" covers 96..479 x 72..179 and "Exit" 96..479 x 216..323: pale
# yellow faces (254, 254, 214); "About" sits at 1707..1946 x 960..1013 in the default face.
for box in "110 90 300 20" "110 235 300 20"; do
  face="$(check near "$E2E_TMP/menu.png" $box 254 254 214)"
  [ "$face" -gt 3000 ] || fail "no pale yellow button face at $box ($face pixels)"
done
# The picture behind it all fills the window: no black of unpainted window memory in the sky.
dark="$(check near "$E2E_TMP/menu.png" 600 20 1200 40 0 0 0 30)"
[ "$dark" -lt 100 ] || fail "the title picture does not fill the window ($dark black pixels)"
menu_face="$(check near "$E2E_TMP/menu.png" 1720 965 100 10 240 240 240)"
[ "$menu_face" -gt 500 ] || fail "no About button at the bottom right ($menu_face pixels)"

click_at "$ABOUT_AT"
sleep 0.6
shot "$E2E_TMP/credits.png"
face="$(check near "$E2E_TMP/credits.png" 110 90 300 20 254 254 214)"
[ "$face" -lt 100 ] || fail "the buttons stayed during the credits ($face pixels)"
ink="$(check near "$E2E_TMP/credits.png" 640 0 900 300 0 0 0 60)"
[ "$ink" -gt 200 ] || fail "no credits text rising ($ink dark pixels)"
echo "e2e title: ok"
