// One finger on the screen, in window units (origin bottom-left).
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch {
public:
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // The dispatcher moves the touch along as the finger goes.
    void begin(Vec2 at) { start_ = previous_ = location_ = at; }
    void moveTo(Vec2 at) { previous_ = location_; location_ = at; }

private:
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
