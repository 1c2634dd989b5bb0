// The windowed desktop player: the game in an SDL window (backends/sdl does the window, the
// input and the frames), with the desktop host standing in for the phone's Java side.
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
