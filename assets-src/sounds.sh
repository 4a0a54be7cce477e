#!/usr/bin/env bash
# The game's four sounds, synthesised with sox and spoken with espeak-ng.
# Usage: sounds.sh OUT_DIR. Every sound ends 16-bit mono 44100 Hz, peak -3 dBFS, with short
# fades so that nothing clicks; sox -R keeps the noise the same on every run.
set -euo pipefail
out="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
fmt=(-r 44100 -b 16 -c 1)

# The last step of every sound: one loudness, no clicks at either end.
finish() { # input, output, fade-in, fade-out
  sox -R "$1" "${fmt[@]}" "$2" fade q "$3" -0 "$4" gain -n -3
}

# ui: the up jump, a springy rising "boing" with a wobble.
sox -R -n "${fmt[@]}" "$work/ui1.wav" synth 0.30 sine 260:1040 tremolo 18 40
sox -R -n "${fmt[@]}" "$work/ui2.wav" synth 0.30 triangle 520:2080 vol 0.25
sox -R -m "$work/ui1.wav" "$work/ui2.wav" "$work/ui.wav"
finish "$work/ui.wav" "$out/ui.wav" 0.005 0.12

# oppa: the forward or back leap, a cheerful voice.
espeak-ng -v ru -s 150 -p 75 -a 180 -w "$work/oppa_voice.wav" "Оппа!"
sox -R "$work/oppa_voice.wav" "${fmt[@]}" "$work/oppa.wav" \
  silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse pitch 250 tempo 1.1
finish "$work/oppa.wav" "$out/oppa.wav" 0.004 0.05

# bdishch: a hit, a low thud with a dusty crack on top.
sox -R -n "${fmt[@]}" "$work/thud.wav" synth 0.40 sine 150:40 fade q 0.002 0.40 0.30
sox -R -n "${fmt[@]}" "$work/crack.wav" synth 0.22 brownnoise vol 0.9 highpass 400 lowpass 4000 \
  fade q 0.001 0.22 0.20 pad 0.02
sox -R -m "$work/thud.wav" "$work/crack.wav" "$work/bdishch.wav"
finish "$work/bdishch.wav" "$out/bdishch.wav" 0.002 0.08

# sobaka_shuh-shuh: the title sound, two soft brushing swishes, like a hand stroking fur.
for i in 1 2; do
  sox -R -n "${fmt[@]}" "$work/swish$i.wav" synth 0.7 pinknoise vol 0.8 \
    sinc 900-5200 fade q 0.25 0.7 0.40
done
sox -R "$work/swish1.wav" "$work/swish2.wav" "$work/shuh.wav" pad 0 0.15
sox -R "$work/shuh.wav" "$work/shuh_echo.wav" reverb 30 50 60
finish "$work/shuh_echo.wav" "$out/sobaka_shuh-shuh.wav" 0.01 0.3
