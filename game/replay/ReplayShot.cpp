#include "game/replay/ReplayShot.h"

#include <cmath>

namespace replay {

namespace {

bool inside(float value, float low, float high) { return std::isfinite(value) && value >= low && value <= high; }

}  // namespace

const char* whyOutOfRange(const ReplayShot& shot) {
    if (shot.stage < kFirstStage || shot.stage > kLastStage) return "the shot names a stage the game does not have";
    // The ball starts on the screen; a finger dragged past its edge still aims, up to a window away.
    if (!inside(shot.start_x, 0.0f, kWindowWidth) || !inside(shot.release.x, -kWindowWidth, 2 * kWindowWidth) ||
        !inside(shot.release.y, -kWindowHeight, 2 * kWindowHeight)) {
        return "the shot touches outside the screen";
    }
    if (shot.placed < 0 || shot.launched <= shot.placed || shot.launched > kMaxFrame) {
        return "the shot's moments are out of order or too late";
    }
    return nullptr;
}

}  // namespace replay
