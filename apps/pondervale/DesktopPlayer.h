// The windowed desktop player: the game in an SDL window (backends/sdl does the window, the
// input and the frames), with the desktop host standing in for the phone's Java side, the
// settings overlay (F1) and the player's settings file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

struct PlayerOptions {
    std::string storeFolder;
    std::string assetFolder;
    std::string settingsFile;
    float scale = 0;      // > 0: a window this many times the game's size
    int windowWidth = 0;  // with windowHeight: a window of this size (points)
    int windowHeight = 0;
    std::optional<bool> fullscreen;  // this start only; the saved setting otherwise
    bool mute = false;               // this start only
    // The start-up benchmark: run this many seconds, then print what the start cost (when the
    // first frame was shown after `startedAt`, the longest frame, peak memory, the uploads).
    double benchSeconds = 0;
    std::uint64_t startedAt = 0;  // SDL's performance counter when the program started
    // A scenario script whose input the window plays at the game frames the headless runner
    // gives it; its dumps go to stdout and the player ends after the last.
    std::string playScript;
};

// Runs until the game exits (its "Exit" host method) or the window is closed. Returns the
// process exit status.
int runWindowed(const PlayerOptions& options);

}  // namespace desktop
