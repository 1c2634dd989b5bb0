// Offscreen rendering without a display: the game runs on the headless backend's virtual clock
// (optionally playing a scenario script first), and one frame is drawn with SDL's software
// renderer into a PNG, with the desktop's own screens over it (its host answers the game's calls
// to the Java side, as in the window).
#pragma once

#include <string>

namespace desktop {

struct ScreenshotOptions {
    std::string outputFile;
    std::string storeFolder;  // the saved game's folder (the local leaderboards live there too)
    std::string scriptFile;  // optional: played before the wait
    float afterSeconds = 0;  // game time to run (after the script) before the picture is taken
    float scale = 2;         // the picture is the game's size times scale ...
    int width = 0;           // ... unless both of these are set: then it is width × height
    int height = 0;          //     pixels, the game in it keeping its shape, with bars
};

// Returns the process exit status (2 for a bad script, 1 when the picture cannot be written).
int renderScreenshot(const ScreenshotOptions& options);

}  // namespace desktop
