// The windowed desktop player: an SDL window stretched exactly like a phone screen (separate x and
// y factors), frames paced at 60 per second, mouse and touch as the single touch, Escape/Backspace
// as the back key, F11 for fullscreen, minimising as going to the background.
#pragma once

#include <string>

namespace desktop {

struct PlayerOptions {
    std::string storeFolder;
    std::string assetFolder;
    float scale = 0;  // 0: the largest window that fits the screen comfortably
};

// Runs until the game exits (its "Exit" host method) or the window is closed. Returns the
// process exit status.
int runWindowed(const PlayerOptions& options);

}  // namespace desktop
