// The desktop's frame loop: SDL's events turned into the engine's input and the application's
// background and foreground, frames paced at the director's rate, the overlay drawn last.
// Required for: SDL2 (events, timers), SdlWindow, SdlRenderer, Overlay, engine/director.
//
// Input: the left mouse button and a touch screen are the one finger (one touch at a time; a
// touch stays with whoever took its start); Escape, Backspace and the Android back key are the
// back key; F11 toggles fullscreen. Minimising or hiding the window sends the application to
// the background, showing it again brings it back.
#pragma once

#include "backends/sdl/Overlay.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/director/Application.h"

#include <SDL.h>

#include <functional>
#include <vector>

namespace sdl {

class SdlFrameLoop {
public:
    SdlFrameLoop(SdlWindow& window, SdlRenderer& renderer, engine::Application& app);

    // Overlays are asked top-most first; the loop does not own them.
    void addOverlay(Overlay* overlay) { overlays_.insert(overlays_.begin(), overlay); }
    // Called after the window went fullscreen or back (F11).
    void onFullscreenChanged(std::function<void(bool)> changed) { fullscreenChanged_ = std::move(changed); }

    // Runs frames until the window is closed or the game asks to end.
    void run();

    // Where an output pixel (origin top-left) lands in window units (origin bottom-left).
    engine::Vec2 toWindowUnits(SDL_FPoint outputPixel) const;

private:
    // False when the window is being closed.
    bool handle(const SDL_Event& event);
    void touch(engine::TouchPhase phase, SDL_FPoint outputPixel);
    Overlay* overlayUp() const;
    void enterBackground();
    void enterForeground();
    void drawFrame(float dt);

    SdlWindow& window_;
    SdlRenderer& renderer_;
    engine::Application& app_;
    std::vector<Overlay*> overlays_;
    std::function<void(bool)> fullscreenChanged_;

    bool touchActive_ = false;
    Overlay* touchOwner_ = nullptr;  // null: the game has the touch
    bool inBackground_ = false;
};

}  // namespace sdl
