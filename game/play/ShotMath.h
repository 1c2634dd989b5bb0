// The numbers behind a shot: where a row puts its blocks, how the arrow turns and grows, and the
// impulse a release gives. Kept free of the scene so they can be checked at exact inputs.
// Required for: GameScene_Stage (blocks, touch handlers), the tests and the solver.
#pragma once

#include <optional>

#include "engine/base/Geometry.h"

namespace shot {

// The finger pulled in along its line from the ball to at most the window's diagonal away: no
// finger on the screen is farther, and the maths below stay in range for any point.
engine::Vec2 clampDrag(engine::Vec2 ball, engine::Vec2 finger, engine::Size window);

// A design point (y down from the top of the 1440 x 2560 canvas) in window units.
engine::Vec2 designToWindow(float xd, float yd, engine::Size window);

// Slot i of a row: its offset k = i - first_slot, for every whole i from trunc(first_slot)
// while i < end_slot.
template <class Fn>
void forEachSlot(float first_slot, float end_slot, Fn&& fn) {
    for (int i = static_cast<int>(first_slot); static_cast<float>(i) < end_slot; ++i) {
        fn(static_cast<float>(i) - first_slot);
    }
}

// The arrow's clockwise rotation in degrees for a finger at `finger` aiming from `ball`
// (the finger is already lifted to the ball's height when it is below).
float arrowRotation(engine::Vec2 ball, engine::Vec2 finger);

// The arrow's length factor (1..3) and so the gauge's (a quarter of it).
float chargeFactor(engine::Vec2 ball, engine::Vec2 finger, float arrowHeightInWindow);

// The impulse a release at `finger` gives the ball, or nothing when the drag has no direction.
std::optional<engine::Vec2> launchImpulse(engine::Vec2 ball, engine::Vec2 finger,
                                          float arrowHeightInWindow);

}  // namespace shot
