/*
 * Draws seeded random shots for one stage, has an Evaluator play them as one batch and sorts the
 * launched ones into outcomes. A stored shot adds a second batch, its hand-model variations plus
 * the shot itself, counted in separate figures. The evaluator must be prepared first, because the
 * start range and ball height are read from its ready scene; a failed preparation returns zero
 * shots, which the caller takes as unplayable.
 */
#include "tools/solver/Sweep.h"

#include <algorithm>
#include <random>

#include "engine/scene/Sprite.h"
#include "game/app/GameApp.h"
#include "game/play/GameScene_Stage.h"

namespace solver {

namespace {

void count(const ShotResult& r, long& shots, long& outlasted, int& longestClear) {
    if (!launched(r)) return;
    ++shots;
    if (r.outlasted) ++outlasted;
    if (cleared(r)) longestClear = std::max(longestClear, static_cast<int>(r.flightFrames));
}

}  // namespace

SweepFigures sweepStage(int stage, const SearchOptions& options, int shots, std::optional<Shot> stored,
                        std::uint64_t seed) {
    SweepFigures f;
    f.stage = stage;
    Evaluator evaluator(stage, options);
    if (!evaluator.prepare()) return f;
    const engine::Size window = GameApp::kDesignResolution;
    const GameScene_Stage& ready = evaluator.player().stage();
    const float halfBall = ready.ballPicture()->getContentSize().width * ready.canvasScale().x / 2;
    const float ballY = evaluator.player().landed().y;

    // The stage number is mixed into the seed, so each stage gets its own repeatable sequence: the
    // default 0x5EEB with stage 10 seeds 0x5EE1.
    std::mt19937_64 bits(seed ^ static_cast<std::uint64_t>(stage));
    auto between = [&](double lo, double hi) { return static_cast<float>(lo + (hi - lo) * unitDraw(bits)); };
    std::vector<Shot> random;
    for (int i = 0; i < shots; ++i) {
        const float startX = onGrid(between(halfBall, window.width - halfBall));
        const float angle = between(-85, 85);
        const float drag = between(10, 480);
        // A still stage draws no moment, so its shots take three draws each, not four.
        const int delay = evaluator.moving() ? static_cast<int>(between(0, 300)) : 0;
        random.push_back(aimedShot(startX, ballY, angle, drag, delay, window));
    }
    for (const ShotResult& r : evaluator.run(random)) {
        count(r, f.shots, f.outlasted, f.longestClear);
        if (!launched(r)) continue;
        if (cleared(r)) ++f.goals;
        else if (r.outcome == Outcome::Lost && !r.outlasted) ++f.edge;
        else if (r.outcome == Outcome::Flying) ++f.stillFlying;
    }
    if (stored) {
        std::vector<Shot> hand = handShots(*stored, evaluator.moving(), options.hand);
        hand.push_back(*stored);
        for (const ShotResult& r : evaluator.run(hand)) count(r, f.handShots, f.handOutlasted, f.longestHandClear);
    }
    return f;
}

}  // namespace solver
