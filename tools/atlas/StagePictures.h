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

class StagePictures {
public:
    StagePictures(const std::string& assetRoot, const std::string& storeDir);

    // The path of a shot, played to its end (or the limit).
    Path pathOf(int stage, const solver::Shot& shot, int limitFrames);
    // Stage `stage` at the moment `delay` frames after its ball is ready, labelled, with the path
    // over it when given. Null when the stage cannot be played or drawn.
    SDL_Surface* draw(int stage, int delay, const std::optional<Path>& path);

private:
    solver::StagePlayer player_;
};

}  // namespace atlas
