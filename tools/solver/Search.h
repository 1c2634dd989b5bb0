// The search for shots that clear a stage: a coarse grid over the start, the aim, the drag and
// (when something moves) the moment of release; then a finer look around every hit to tell a
// lucky shot from a safe one, or around the nearest misses when the grid found no hit at all.
// Required for: the solver's command line. Depends on StagePlayer and ShotPool.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/solver/Evaluator.h"
#include "tools/solver/Playability.h"

namespace solver {

struct TriedShot {
    Shot shot;
    ShotResult result;
};

struct StageReport {
    int stage = 0;
    bool playable = false;        // the scene could be built and its ball got ready
    bool moving = false;          // something besides the ball moves: the moment matters
    int framesToReady = 0;
    long gridShots = 0;           // the coarse grid, launched shots only
    long gridHits = 0;
    long refineShots = 0;
    long refineHits = 0;
    std::optional<TriedShot> best;  // the most forgiving shot found
    HandRate hand;                // its hand rate: the stage's playability
    TimingWindow window;          // its timing window, where something moves
    WaitingCheck waiting;
    long handShots = 0;           // shots played for hand rates (the climb and the final measure)
    bool straightUpClears = false;  // the plain shot up from the middle (at a few moments)
    PoolStats stats;
    Isolation isolation = Isolation::ForkPerShot;
    IsolationCosts isolationCosts;  // the probe's measurements (zero when the choice was given)
    double wallSeconds = 0;

    bool solved() const { return best.has_value(); }
    double solvedFraction() const { return gridShots ? static_cast<double>(gridHits) / gridShots : 0.0; }
};

// `stored`: the stage's shot kept so far (levels/solutions.txt); the search climbs from it as
// well and never reports a less forgiving shot.
StageReport solveStage(int stage, const SearchOptions& options, const std::optional<Shot>& stored = std::nullopt);

// The same shots played again, one by one, in this process (for the atlas and checks).
std::vector<ShotResult> replay(int stage, const std::vector<Shot>& shots, const SearchOptions& options);

// Angle (degrees from straight up, positive to the right) and drag length of a shot's aim.
struct Aim {
    float angle = 0;
    float drag = 0;
};
Aim aimOf(const Shot& shot, engine::Vec2 ball);

}  // namespace solver
