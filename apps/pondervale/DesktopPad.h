// The desktop's keys and gamepads for PadPlay: the arrows or A/D/W/S, Space or Enter; a game
// controller's d-pad, left stick and A (its B is the back key, in the frame loop). Controllers are
// opened as they are plugged in. Drawn as an overlay that never takes the input: the focus ring.
// Required for: SDL2 (game controllers), PadPlay, backends/sdl/Overlay.h.
#pragma once

#include "apps/pondervale/PadPlay.h"
#include "backends/sdl/Overlay.h"

#include <SDL.h>

#include <map>

namespace desktop {

class DesktopPad : public sdl::Overlay {
public:
    DesktopPad();
    ~DesktopPad() override;
    DesktopPad(const DesktopPad&) = delete;
    DesktopPad& operator=(const DesktopPad&) = delete;

    // The frame loop's input hook.
    void handle(const SDL_Event& event);
    PadPlay& play() { return play_; }

    bool isUp() const override { return false; }
    void update(float dt) override { play_.update(dt); }
    void touch(engine::TouchPhase, engine::Vec2) override {}
    bool backPressed() override { return false; }
    void touchesCancelled() override { play_.touchesCancelled(); }
    void draw(engine::Renderer& renderer, engine::Size window) override { play_.draw(renderer, window); }

private:
    PadPlay play_;
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace desktop
