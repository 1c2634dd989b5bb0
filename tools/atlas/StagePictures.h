// Pictures of stages drawn by the game itself: the stage scene headless, one frame drawn by the
// SDL backend's renderer into an offscreen surface, with a big "g-i" label, and optionally the
// path a shot takes drawn over it.
// Required for: the atlas. Depends on the solver's StagePlayer and the SDL backend.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/solver/StagePlayer.h"

namespace atlas {

struct Path {
    solver::Shot shot;
    std::vector<engine::Vec2> points;  // the ball's centre, frame by frame, from the launch
    solver::ShotResult result;
};

// Where a hand aiming at the shot lands (Hand.h) and whether each such shot clears.
struct HandRegion {
    std::vector<solver::Shot> shots;
    std::vector<bool> clears;
    double rate = 0;
};

class StagePictures {
public:
    StagePictures(const std::string& assetRoot, const std::string& storeDir);

    // The path of a shot, played to its end (or the limit).
    Path pathOf(int stage, const solver::Shot& shot, int limitFrames);
    // Stage `stage` at the moment `delay` frames after its ball is ready, labelled, with the path
    // and the hand region around its shot over it when given. Null when the stage cannot be played
    // or drawn.
    SDL_Surface* draw(int stage, int delay, const std::optional<Path>& path, const HandRegion* hand = nullptr);

private:
    solver::StagePlayer player_;
};

}  // namespace atlas
