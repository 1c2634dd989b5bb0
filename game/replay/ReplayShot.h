// A shot as the replays keep it: the stage and its layout checksum, where the ball was set down,
// where the aiming finger lifted, and the two moments (placed, launched) in game frames counted
// from the frame the ball was ready. The stage being deterministic, these few numbers replay it.
// Required for: the replay code and file, the stage's recording and playback. Depends on engine
// geometry only (nothing of the game's scenes).
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

struct ReplayShot {
    int stage = 0;
    std::uint32_t layout = 0;  // the stage's layout checksum when the shot was made
    float start_x = 0.0f;      // the ball's centre as it was set down, window units
    engine::Vec2 release;      // where the aiming touch ended
    int placed = 0;            // game frames after the ball was ready: the ball set down
    int launched = 0;          // ... and launched (always later)

    bool operator==(const ReplayShot&) const = default;
};

namespace replay {

// What a replay may hold: the sixty stages, a start inside the 288 x 512 window and a release no
// further than a window beyond its edges, moments within about eighteen minutes of the ball
// being ready.
inline constexpr int kFirstStage = 10;
inline constexpr int kLastStage = 69;
inline constexpr float kWindowWidth = 288.0f;
inline constexpr float kWindowHeight = 512.0f;
inline constexpr int kMaxFrame = 65535;

// Why `shot` cannot be replayed as it stands, or nullptr when it can.
const char* whyOutOfRange(const ReplayShot& shot);

// The one line a player sees when a shot's stage has changed since it was made.
inline constexpr const char* kOtherStageVersion = "this shot was made for another version of the stage";

}  // namespace replay
