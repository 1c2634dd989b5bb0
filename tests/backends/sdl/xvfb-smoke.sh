#!/usr/bin/env bash
# Starts the real windowed player on a virtual 16:10 X display with a window manager and plays the
# first minutes a new player would, checking what a desktop player expects on the way:
#   - another window taking the focus holds the game (its picture stops) and its music (the sound
#     written by SDL's disk audio driver goes silent) under a pause card; coming back, the game
#     waits under the card until a click; minimising and restoring do the same, until a key;
#   - skip the intro, PLAY, take the daily gift; fullscreen (F11) keeps the picture's shape, and a
#     click on the bar where a stretched picture would have its first stage button enters nothing;
#   - enter stage 1-1; F12 saves the picture in the XDG pictures folder; H shows the keys card;
#     the settings panel (F1) takes a volume by the mouse; settings and F11's
#     state are in the settings file and survive a restart;
#   - a display that cannot be opened ends the player with exit 1 and one line saying so.
#   xvfb-smoke.sh PLAYER OUTPUT_DIR
set -euo pipefail
player=$1
out=$2
mkdir -p "$out"

for tool in Xvfb xdotool import compare convert identify openbox xmessage xprop cmp; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
store=$work/store
export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/pondervale/settings.json
audio=$work/audio.raw
cleanup() {
  for pid in ${player_pid:-} ${other_pid:-} ${wm_pid:-} ${xvfb_pid:-}; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../../support/start-xvfb.sh"
if ! start_xvfb 1280x800x24 "$out/xvfb.log"; then
  echo "SKIP: Xvfb could not start here (see $out/xvfb.log)"
  exit 77
fi
# Whether a command succeeds within $1 tenths of a second, asked every tenth: the script waits for
# the states it checks rather than for fixed times, however fast or slow the machine is.
within() {
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; i++)); do "$@" && return 0; sleep 0.1; done
  "$@"
}
openbox >"$out/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
within 50 wm_running || { echo "FAIL: the window manager did not start (see $out/openbox.log)"; exit 1; }

fails=0
ok() { echo "ok: $1"; }
fail() { echo "FAIL: $1"; fails=$((fails + 1)); }
check() { if grep -q "$1" "$store/progress.store" 2>/dev/null; then ok "$2"; else fail "$2"; fi; }

# No sound card on a build machine: SDL's disk audio driver writes what would be heard to a file.
start_player() {
  local size=(--scale 1)
  [ $# -gt 0 ] && size=("$@")
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "$player" --store "$store" "${size[@]}" >>"$out/player.log" 2>&1 &
  player_pid=$!
  window=$(timeout 20 xdotool search --sync --name '^pondervale$' | head -n 1)
  [ -n "$window" ] || { echo "FAIL: no pondervale window appeared"; exit 1; }
  within 50 viewable || { echo "FAIL: the pondervale window was never shown"; exit 1; }
}
viewable() { xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; }
geometry_is() { xdotool getwindowgeometry "$window" 2>/dev/null | grep -q "Geometry: $1"; }
saved() { grep -q "$1" "$store/progress.store" 2>/dev/null; }
stop_player() {
  kill "$player_pid" 2>/dev/null || true
  wait "$player_pid" 2>/dev/null || true
  player_pid=
}
start_player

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
    saved "$pattern" && return 0
    for point in "$@"; do click ${point/,/ }; sleep 0.4; done
    within 6 saved "$pattern" && return 0
  done
  echo "FAIL: $what never happened"
  exit 1
}
# How many pixels of the window changed over 0.6 s.
changed_pixels() {
  import -window "$window" "$work/a.png"
  sleep 0.6
  import -window "$window" "$work/b.png"
  compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true
}
# Whether the last quarter second of sound written is all silence, or holds some sound; neither
# before a quarter second has been written.
quarter_second=44100  # 0.25 s of 16-bit stereo at 44.1 kHz (float output is twice as dense)
last_quarter_second_is_zero() { tail -c "$quarter_second" "$audio" | cmp -s -n "$quarter_second" - /dev/zero; }
audio_written() { [ "$(stat -c %s "$audio" 2>/dev/null || echo 0)" -ge "$quarter_second" ]; }
silent() { audio_written && last_quarter_second_is_zero; }
sounding() { audio_written && ! last_quarter_second_is_zero; }
# Whether the pause card's blue title band is where the card puts it (window units 144, 322).
card_shown() {
  import -window "$window" "$work/card.png"
  [ "$(convert "$work/card.png" -format '%[pixel:p{144,190}]' info:)" = "srgb(91,171,253)" ]
}

until_saved '"challenge_stage":10' "the main menu's first run"  # nothing to press yet; the intro plays

# Focus: another window takes it, the game holds under the pause card; it comes back, and the game
# waits for the player's click before it goes on. The menu's music plays first, so that its
# holding means something.
within 50 sounding || fail "the main menu's music never played"
xmessage -geometry 300x100+20+20 "another window" >/dev/null 2>&1 &
other_pid=$!
other=$(timeout 10 xdotool search --sync --name '^xmessage$' | head -n 1)
xdotool windowactivate --sync "$other" 2>/dev/null || xdotool windowfocus "$other"
if within 50 silent; then ok "without the focus the music is held"; else fail "the music played on without the focus"; fi
held=$(changed_pixels)
if [ "$held" = 0 ]; then ok "another window took the focus: the picture stands still"; else fail "the game ran on without the focus ($held pixels changed)"; fi
if within 50 card_shown; then ok "the pause card shows"; else fail "no pause card over the held game"; fi
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.8  # long enough for a game that went on by itself to be seen doing so
import -window "$window" "$out/paused.png"
waiting=$(changed_pixels)
if [ "$waiting" = 0 ] && card_shown && silent; then ok "back in focus the game waits under the card, silent"; else fail "back in focus the game did not wait for the player ($waiting pixels changed)"; fi
click 144 40
if within 50 sounding; then ok "a click on the card lets the game go on, and the music plays"; else fail "the music stayed silent after the click"; fi
moving=$(changed_pixels)
if [ "$moving" != 0 ]; then ok "and the game moves"; else fail "the game stayed held after a click"; fi
if ! card_shown; then ok "and the card is gone"; else fail "the card stayed after the click"; fi
kill "$other_pid" 2>/dev/null || true
# Minimised, the same; restored, the card again until a key.
xdotool windowminimize --sync "$window" 2>/dev/null || xdotool windowminimize "$window"
if within 50 silent; then ok "minimised, the music is held"; else fail "the music played on while minimised"; fi
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap "$window"
if silent && within 60 card_shown; then ok "restored, the game waits under the card"; else fail "restored, the game did not wait for the player"; fi
xdotool key --window "$window" space
if within 60 sounding && ! card_shown; then ok "a key lets the game and its music go on"; else fail "a key did not let the game go on"; fi

until_saved '"time":' "the daily gift" 228,422 96,194  # SKIP the intro, then PLAY
for _ in 1 2 3; do click 144 211; sleep 0.5; done      # the gift's OK

# Fullscreen on the 1280 × 800 screen: the picture is 450 × 800 in the middle (x 415 to 865).
xdotool key --window "$window" F11
if within 60 geometry_is 1280x800; then ok "F11 fills the screen"; else fail "F11 did not fill the screen"; fi
sleep 1.0
import -window "$window" "$out/stage-list-fullscreen.png"
# Stage 1-1's button is at (37, 281) units; stretched over the screen it would be at (164, 361),
# which is on the left bar.
for _ in 1 2 3; do
  xdotool mousemove --window "$window" 164 361 mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.5
done
sleep 1.5
if saved '"current_stage":10'; then fail "a click on a bar entered a stage"; else ok "a click on a bar reaches nothing"; fi
xdotool key --window "$window" F11
within 60 geometry_is 288x512 || true
sleep 0.5

until_saved '"current_stage":10' "entering stage 1-1" 144,211 37,281  # the gift's OK, then stage 1-1
sleep 1.2  # the fade into the stage (1 s)
import -window "$window" "$out/stage-1-1.png"

# F12: the game's picture in the pictures folder the user's XDG folders name, and a line saying so.
mkdir -p "$XDG_CONFIG_HOME"
echo "XDG_PICTURES_DIR=\"$work/my pictures\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
xdotool key --window "$window" F12
sleep 0.8
import -window "$window" "$out/screenshot-notice.png"
picture=$(find "$work/my pictures" -name 'pondervale-*.png' 2>/dev/null | head -n 1 || true)
if [ -z "$picture" ]; then
  sleep 2
  picture=$(find "$work/my pictures" -name 'pondervale-*.png' 2>/dev/null | head -n 1 || true)
fi
if [ -n "$picture" ] && [ "$(identify -format %wx%h "$picture")" = 288x512 ]; then ok "F12 saved the picture in the pictures folder"; else fail "F12 saved no 288x512 picture in the pictures folder"; fi
xdotool key --window "$window" h
sleep 0.5
import -window "$window" "$out/keys.png"
xdotool key --window "$window" h
sleep 0.3

# Settings: F1, the music slider's middle (its track runs from 54.4 to 233.6 at y 324), Escape.
xdotool key --window "$window" F1
sleep 0.5
click 144 324
sleep 0.5
import -window "$window" "$out/settings.png"
xdotool key --window "$window" Escape
sleep 0.5
xdotool key --window "$window" F11
setting() { grep -q "$1" "$settings" 2>/dev/null; }
if within 50 setting '"music_volume": 0.5'; then ok "the slider set the music volume"; else fail "the slider did not set the music volume"; fi
if within 50 setting '"fullscreen": true'; then ok "F11 is remembered"; else fail "F11 was not remembered"; fi

check '"current_stage":10' "stage 1-1 was entered"
check '"ball":9' "the gift of 10 balls was taken and the entry cost one"
check '"time":' "the daily gift was stamped"
if ! kill -0 "$player_pid" 2>/dev/null; then fail "the player exited"; fi

# A restart: the settings are read again (the window opens fullscreen) and stay as they were.
stop_player
start_player
if within 50 geometry_is 1280x800; then ok "after a restart the window is fullscreen again"; else fail "the restart forgot fullscreen"; fi
if grep -q '"music_volume": 0.5' "$settings"; then ok "after a restart the music volume is kept"; else fail "the restart lost the music volume"; fi
import -window "$window" "$out/restart-fullscreen.png"
stop_player

# The window: the window manager knows its least size; a saved size too small or too large for
# the screen opens at one that fits, title bar and all; a maximised window reopens maximised.
with_saved_window() {
  printf '{"window_width": %d, "window_height": %d, "maximised": %s}\n' "$1" "$2" "$3" >"$settings"
  start_player --windowed
  sleep 1.0
}
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
least_size() { [ "$(geometry)" = 144x256 ]; }
maximised() { xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_VERT; }
top_y() { xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *\([0-9-]*\).*/\1/p'; }
with_saved_window 1 1 false
if xprop -id "$window" WM_NORMAL_HINTS | grep -q 'minimum size: 144 by 256'; then ok "the window manager is told the least size"; else fail "no least size in the window's size hints"; fi
if within 60 least_size; then ok "a saved 1x1 opens at the least size"; else fail "a saved 1x1 opened at $(geometry)"; fi
xdotool windowsize "$window" 10 10
sleep 0.8
if least_size; then ok "the window manager cannot shrink it below the least size"; else fail "shrunk to $(geometry)"; fi
stop_player
with_saved_window 3000 5000 false
size=$(geometry)
height=${size#*x}
if [ "${size%x*}" -le 1280 ] && [ "$(top_y)" -ge 0 ] && [ $(($(top_y) + height)) -le 800 ]; then
  ok "a saved size larger than the screen opens inside it ($size at y $(top_y))"
else
  fail "a saved size larger than the screen opened at $size, y $(top_y)"
fi
stop_player
with_saved_window 300 500 true
if within 60 maximised; then ok "a maximised window reopens maximised"; else fail "the maximised window reopened as $(geometry)"; fi
if grep -q '"window_width": 300' "$settings" && grep -q '"maximised": true' "$settings"; then ok "maximised, the size to restore to is kept"; else fail "maximised, the settings became: $(cat "$settings")"; fi
stop_player

# A display that does not exist: one line, exit 1, at once (SDL must not fall back to a driver
# that shows nothing and run unseen).
missing=":$((display_number + 1000))"
status=0
DISPLAY=$missing timeout 10 "$player" --store "$store" >"$work/missing.out" 2>"$work/missing.err" || status=$?
if [ "$status" = 1 ] && grep -q "cannot open the display '$missing'" "$work/missing.err" && [ "$(wc -l <"$work/missing.err")" = 1 ]; then
  ok "a missing display ends the player with exit 1 and one line"
else
  fail "a missing display gave exit $status and: $(cat "$work/missing.err")"
fi

echo "pictures of the window: $out/paused.png $out/stage-list-fullscreen.png $out/stage-1-1.png $out/screenshot-notice.png $out/keys.png $out/settings.png $out/restart-fullscreen.png"
echo "$fails failed"
[ "$fails" -eq 0 ]
