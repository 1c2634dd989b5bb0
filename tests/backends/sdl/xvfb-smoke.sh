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
# Each step is clicked again until the game's own saved state shows it happened, so a slow or
# busy machine (sanitizers, a loaded CI) waits as long as it needs. Every extra click lands where
# the next screen has nothing to press.
until_saved() {
  local pattern=$1 what=$2
  shift 2
  for _ in $(seq 40); do
    grep -q "$pattern" "$store/progress.store" 2>/dev/null && return 0
    for point in "$@"; do click ${point/,/ }; sleep 0.4; done
    sleep 0.6
  done
  echo "FAIL: $what never happened"
  exit 1
}
until_saved '"challenge_stage":10' "the main menu's first run"     # nothing to press yet
until_saved '"time":' "the daily gift" 228,422 96,194             # SKIP the intro, then PLAY
until_saved '"current_stage":10' "entering stage 1-1" 144,211 37,281  # the gift's OK, then stage 1-1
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
