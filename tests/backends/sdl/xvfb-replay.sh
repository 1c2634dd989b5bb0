#!/usr/bin/env bash
# The real windowed player under Xvfb beside an artificial load (two busy loops) plays stored
# shots' replays (--play) and must end each in the very state the headless runner gives: the same
# game frame, scene, store (stars, balls) and node tree, positions and all. Its frames come late
# and uneven; the game's frames must not.
#   xvfb-replay.sh PLAYER RUNNER REPLAY_DIR STAGE...
set -euo pipefail
player=$1 runner=$2 replays=$3
shift 3
for tool in Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
done
work=$(mktemp -d)
load_pids=()
cleanup() {
  for pid in "${load_pids[@]}" ${xvfb_pid:-}; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../../support/start-xvfb.sh"
start_xvfb 1024x1024x24 "$work/xvfb.log" || { echo "SKIP: Xvfb did not start"; exit 77; }
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config
for _ in 1 2; do (while :; do :; done) & load_pids+=($!); done

failed=0
for stage in "$@"; do
  script=$replays/stage_$stage.scenario
  "$runner" --store "$work/headless-$stage" "$script" >"$work/headless.json" 2>/dev/null
  # The X and GL libraries keep a few allocations to the end of a sanitized run: their leaks are
  # not this test's (memory errors still stop it).
  if ! ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
      timeout 60 "$player" --store "$work/window-$stage" --scale 1 --mute --play "$script" \
      >"$work/window.json" 2>"$work/window.log"; then
    echo "stage $stage: the player failed: $(tail -1 "$work/window.log")"
    failed=1
    continue
  fi
  python3 - "$stage" "$work/window.json" "$work/headless.json" <<'PY' || failed=1
import json, sys
stage, window, headless = sys.argv[1], json.loads(open(sys.argv[2]).readline()), json.loads(open(sys.argv[3]).readline())
def nodes(n, out):
    out.append((n["class"], n["name"], n.get("picture", n.get("text", "")), n["world_x"], n["world_y"]))
    for child in n.get("children", []):
        nodes(child, out)
    return out
problems = [key for key in ("frame", "scene", "store") if window[key] != headless[key]]
if nodes(window["tree"], []) != nodes(headless["tree"], []):
    problems.append("tree")
cleared = any(n[0] == "Pop_game_success" for n in nodes(window["tree"], []))
if problems or not cleared:
    print(f"stage {stage}: the window differs from the headless runner in {problems or ['nothing']}"
          f"{'' if cleared else ' and shows no success popup'}")
    sys.exit(1)
print(f"stage {stage}: the window under load ends in the headless runner's state at frame {window['frame']}")
PY
done
exit "$failed"
