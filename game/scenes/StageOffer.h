// The card the main menu shows after a shot from outside (a link, the command line) has played:
// "play stage 4-5" with a button to the stage list when the saved game has that stage open, or
// "stage 4-5 is not unlocked yet" when it has not (a shot never opens a stage). Either way it has
// a close button, and the back key closes it before anything else on the menu.
// Required for: engine colour layers, menus and labels; TextButton.
#pragma once

#include <functional>

#include "engine/scene/ColorLayer.h"

class StageOffer : public engine::ColorLayer {
public:
    // `unlocked`: the saved game has the stage open; `play` then leads to it.
    static StageOffer* create(int stage, bool unlocked, std::function<void()> play);
    using ColorLayer::init;
    bool init(int stage, bool unlocked, std::function<void()> play);
};
