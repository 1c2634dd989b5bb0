// The keys card (H): every key and gamepad button the desktop player knows, on a card in the
// game's look. H, the back key or a click closes it; the game waits while it is open.
// Required for: OverlayPanel, backends/sdl/Overlay.h.
#pragma once

#include "apps/pondervale/OverlayPanel.h"
#include "backends/sdl/Overlay.h"

namespace desktop {

class HelpCard : public sdl::Overlay {
public:
    void open();
    void close();
    bool isUp() const override { return up_; }
    void update(float) override {}
    void touch(engine::TouchPhase phase, engine::Vec2 windowPoint) override;
    bool backPressed() override;
    bool keyPressed(int sdlKey) override;
    void draw(engine::Renderer& renderer, engine::Size window) override;

private:
    bool up_ = false;
    bool pausedTheGame_ = false;
    OverlayPanel panel_;
};

}  // namespace desktop
