#!/usr/bin/env bash
# Starts the real windowed player on a virtual X display and plays the first minute a new player
# would: skip the intro, PLAY, take the daily gift, enter stage 1-1. Then takes a picture of the
# window and checks the saved game shows the gift taken and the entry paid.
#   xvfb-smoke.sh PLAYER OUTPUT_DIR
set -euo pipefail
player=$1
out=$2
mkdir -p "$out"

for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

store=$(mktemp -d)
display=":$((90 + RANDOM % 400))"
cleanup() {
  [ -n "${player_pid:-}" ] && kill "$player_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$store"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
if ! xdotool getmouselocation >/dev/null 2>&1; then
  echo "SKIP: Xvfb could not start here (see $out/xvfb.log)"
  exit 77
fi

# No sound card on a build machine: SDL's dummy audio keeps the mixer quiet and honest.
SDL_AUDIODRIVER=dummy "$player" --store "$store" --scale 1 >"$out/player.log" 2>&1 &
player_pid=$!
window=$(timeout 20 xdotool search --sync --name '^pondervale$' | head -n 1)
[ -n "$window" ] || { echo "FAIL: no pondervale window appeared"; exit 1; }

# Window units: 288 × 512 at scale 1, y measured up from the bottom.
click() {
  xdotool mousemove --window "$window" "$1" "$((512 - $2))" mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
# The game's own saved state says when each step has happened, so slow builds (sanitizers) wait
# as long as they need instead of clicking too early.
wait_for() {
  for _ in $(seq 300); do
    grep -q "$1" "$store/progress.store" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "FAIL: waited 30 s for $2"
  exit 1
}
wait_for '"challenge_stage":10' "the main menu's first-run values"
sleep 2.5;  click 228 422   # the intro opens 2 s into the first menu: SKIP
sleep 0.5;  click 96 194    # PLAY
wait_for '"time":' "the daily gift"
sleep 1.0;  click 144 211   # the daily gift's OK
sleep 1.0;  click 37 281    # stage 1-1
wait_for '"current_stage":10' "stage 1-1 to be chosen"
sleep 3.0
import -window "$window" "$out/stage-1-1.png"

fails=0
check() {
  if grep -q "$1" "$store/progress.store"; then echo "ok: $2"; else echo "FAIL: $2"; fails=$((fails + 1)); fi
}
check '"current_stage":10' "stage 1-1 was entered"
check '"ball":9' "the gift of 10 balls was taken and the entry cost one"
check '"time":' "the daily gift was stamped"
if ! kill -0 "$player_pid" 2>/dev/null; then echo "FAIL: the player exited"; fails=$((fails + 1)); fi
echo "picture of the window: $out/stage-1-1.png"
echo "$((3 - fails)) passed, $fails failed"
[ "$fails" -eq 0 ]
