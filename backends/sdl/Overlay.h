// Something the desktop shows over the game (a host's screen standing in for the phone's Java
// side, a settings panel): while it is up it takes the touches and keys, and it is drawn over
// the game's frame.
// Required for: engine/platform/Renderer.h, engine/input/Touch.h.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace engine {
class Renderer;
}

namespace sdl {

class Overlay {
public:
    virtual ~Overlay() = default;

    virtual bool isUp() const = 0;
    // Runs every frame, up or not (a countdown, say).
    virtual void update(float dt) = 0;
    // A touch that began while the overlay was up; it keeps the whole touch, in window units.
    virtual void touch(engine::TouchPhase phase, engine::Vec2 windowPoint) = 0;
    // The back key; true when the overlay took it (the game never sees it then).
    virtual bool backPressed() = 0;
    // A key pressed (SDL key code), up or not; true when the overlay took it.
    virtual bool keyPressed(int /*sdlKey*/) { return false; }
    // The game went to the background: whatever it was touching is let go.
    virtual void touchesCancelled() {}
    virtual void draw(engine::Renderer& renderer, engine::Size window) = 0;
};

}  // namespace sdl
