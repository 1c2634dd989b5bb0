// The ball-change label: a yellow "+n" or "-n" that rises towards the top bar's ball counter and
// fades, so the player sees where balls went. Popups and the stage page show the same kind.
// Required for: engine Label, actions.
#pragma once

namespace engine {
class Label;
class Node;
}  // namespace engine

// Adds the label to `parent` at z-order `z` and starts its motion: from design (1252.17, 2327.27)
// up to (1252.17, 2438.10) in 1.0 s, then a 0.5 s fade-out; it stays in `parent`, invisible,
// afterwards. `sx`, `sy` are the parent's design scales. The amount is shown in full.
engine::Label* showBallChangeLabel(engine::Node* parent, float sx, float sy, char sign, int amount, int z = 0);
