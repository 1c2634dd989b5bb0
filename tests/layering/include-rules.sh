#!/usr/bin/env bash
# The include rules of docs/architecture.md, checked over the source tree: floors include only
# what is below them, the engine sees neither Box2D nor a platform library, no program includes
# the tests, and engine folders keep their order (the upward reaches the document lists
# are the only ones allowed).
#   include-rules.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# Rank of each engine folder: a folder may include only folders of a lower rank.
declare -A rank=(
  [base]=1 [platform]=2 [resources]=2 [services]=2 [scheduler]=2
  [input]=3 [actions]=3 [scene]=4 [director]=5 [text]=6 [menu]=7 [layout]=8
)
# "file -> folder" reaches up that the document names.
allowed_up=(
  "engine/scene/Node.cpp -> director" "engine/scene/Scene.cpp -> director"
  "engine/scene/Layer.cpp -> director" "engine/scene/ColorLayer.cpp -> director"
  "engine/actions/IntervalActions.cpp -> scene" "engine/input/EventDispatcher.cpp -> scene"
)

# Rank of each game folder, the same way: the scenes open the stages, the stages open popups,
# and everything may use the sound, the bridge's calls out, the saved progress and the canvas.
declare -A game_rank=(
  [progress]=1 [replay]=1 [display]=1 [audio]=2 [bridge]=2 [popups]=3 [play]=4 [scenes]=5 [app]=6
)

fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

while IFS= read -r file; do
  floor=${file%%/*}
  rest=${file#*/}
  folder=${rest%%/*}
  while IFS= read -r inc; do
    case "$floor" in
      engine)
        case "$inc" in
          game/*|backends/*|apps/*|tools/*|tests/*|SDL*|jni.h|box2d/*) fail "$file includes $inc (the engine knows no floor above it, nor Box2D or a platform library)"; continue ;;
          engine/*) ;;
          *) continue ;;
        esac
        target=${inc#engine/}; target=${target%%/*}
        [ "$target" = "$folder" ] && continue
        [ -n "${rank[$target]:-}" ] && [ -n "${rank[$folder]:-}" ] || { fail "$file includes $inc: engine/$target or engine/$folder has no place in the order"; continue; }
        if [ "${rank[$target]}" -ge "${rank[$folder]}" ]; then
          ok=0
          for a in "${allowed_up[@]}"; do [ "$a" = "$file -> $target" ] && ok=1; done
          [ "$ok" -eq 1 ] || fail "$file includes $inc (engine/$target is not below engine/$folder)"
        fi
        ;;
      backends)
        case "$inc" in
          game/*|apps/*|tools/*|tests/*) fail "$file includes $inc (a backend knows only the engine)" ;;
          backends/*) [ "${inc#backends/}" != "${inc#backends/$folder/}" ] || fail "$file includes $inc (backends do not use one another)" ;;
        esac
        ;;
      game)
        case "$inc" in
          backends/*|apps/*|tools/*|tests/*|SDL*) fail "$file includes $inc (the game knows only the engine)" ;;
          jni.h) [ "$file" = game/app/AppActivityNatives.h ] || fail "$file includes jni.h (only the activity's entry points may)" ;;
          game/*)
            target=${inc#game/}; target=${target%%/*}
            [ "$target" = "$folder" ] && continue
            [ -n "${game_rank[$target]:-}" ] && [ -n "${game_rank[$folder]:-}" ] || { fail "$file includes $inc: game/$target or game/$folder has no place in the order"; continue; }
            [ "${game_rank[$target]}" -lt "${game_rank[$folder]}" ] || fail "$file includes $inc (game/$target is not below game/$folder)"
            ;;
        esac
        ;;
      apps|tools)
        case "$inc" in
          tests/*) fail "$file includes $inc (a program we ship or run as a tool never builds on the tests)" ;;
        esac
        ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]\([^">]*\)[">].*/\1/p' "$file")
done < <(find engine backends game apps tools -name '*.h' -o -name '*.cpp' | sort)

if [ "$fails" -eq 0 ]; then echo "ok: every include keeps the house's order"; fi
[ "$fails" -eq 0 ]
