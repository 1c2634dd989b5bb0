// The drifting clouds of the main menu and the stage list: each cloud crosses the window right
// to left on its own row and starts over past the right edge; each scene keeps its rows and times.
// Required for: engine Sprite, actions.
#pragma once

#include "engine/base/Geometry.h"

#include <functional>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A cloud picture at `at`, scaled by (sx, sy) and tagged with `tag`, added to `parent` at z 0.
engine::Sprite* addCloud(engine::Node* parent, const char* picture, engine::Vec2 at, float sx, float sy, int tag);

// Moves `cloud` to `end` in `seconds`, then calls `arrived` (which sends it round again).
void driftCloud(engine::Node* cloud, float seconds, engine::Vec2 end, std::function<void()> arrived);

// Puts `cloud` on `row` just past the right edge of a window `winWidth` wide and drifts it in
// `seconds` until it is just past the left edge; `sx` scales its picture.
void wrapCloud(engine::Node* cloud, float winWidth, float sx, float row, float seconds,
               std::function<void()> arrived);
