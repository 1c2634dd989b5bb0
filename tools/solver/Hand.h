// A person's hand: aiming at a shot, a player lands near it, not on it. The model draws, from a
// fixed seed, the offsets a hand adds to each part of a shot; the hand rate of a shot is the share
// of those perturbed shots that clear the stage. The figures and their reasons: levels/README.md.
// Required for: the solver's search and check, the atlas, the stage goal tests. Depends on Shot.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/app/GameApp.h"
#include "tools/solver/Shot.h"

namespace solver {

// Start x and the release point: normal with this spread (window units) in each coordinate,
// clipped at kHandClip. About a third of a drawn ball: a fingertip covers several units.
inline constexpr float kHandSigma = 2.0f;
inline constexpr float kHandClip = 4.0f;
// The moment: uniform in whole frames within this many either side (6 frames, 0.1 s).
inline constexpr int kHandMomentSpread = 6;
inline constexpr int kHandSamples = 200;
inline constexpr std::uint64_t kHandSeed = 0x5EED;

// A draw in [0, 1) from the generator's bits: std::mt19937_64 is fixed by the standard, its
// distributions are not, so every draw the tools make from a seed is made here.
double unitDraw(std::mt19937_64& bits);

struct HandModel {
    float sigma = kHandSigma;
    float clip = kHandClip;
    int momentSpread = kHandMomentSpread;
    int samples = kHandSamples;
    std::uint64_t seed = kHandSeed;
};

struct HandOffset {
    float start_x = 0;
    engine::Vec2 release;
    int moment = 0;
};

// The model's offsets, the same for every shot (so rates of neighbouring shots compare fairly).
// Each offset is the model's spread times a draw fixed by the seed and the sample's index, so a
// wider hand moves every sample further out along the same line, never closer.
std::vector<HandOffset> handOffsets(const HandModel& model);

// The shots a hand aiming at `aimed` makes. On a still stage the moment is left alone (nothing
// moves, so it cannot matter); the touches stay on the screen, the moment never before the ball
// is ready.
std::vector<Shot> handShots(const Shot& aimed, bool moving, const HandModel& model,
                            engine::Size window = GameApp::kDesignResolution);

// The same shot at every moment from `reach` frames before its own to `reach` after (none before
// the ball is ready); `ownIndex` receives the index of the shot's own moment.
std::vector<Shot> momentShots(const Shot& shot, int reach, std::size_t& ownIndex);
// The run of consecutive clearing moments through the shot's own moment (0 when it misses).
struct TimingWindow {
    int frames = 0;
    int firstDelay = 0, lastDelay = -1;
};
TimingWindow timingWindow(const std::vector<Shot>& shots, const std::vector<bool>& clears, std::size_t ownIndex);

}  // namespace solver
