// The card over the held game: when the window goes away (another window takes the focus, or it
// is minimised) the game stops where it is, and this says so, over the dimmed last frame, until
// the player clicks or presses a key in the window (backends/sdl/SdlFrameLoop does the holding).
// Required for: OverlayPanel.
#pragma once

#include "apps/pondervale/OverlayPanel.h"

namespace desktop {

class PauseCard {
public:
    PauseCard();
    void draw(engine::Renderer& renderer, engine::Size window) const { panel_.draw(renderer, window); }

private:
    OverlayPanel panel_;
};

}  // namespace desktop
