/*
 * Turns a list of shots into results through one StagePlayer and one isolation mode. prepare()
 * starts the stage and settles the mode, so it has to succeed before run() is called. run() then
 * hands the list to a pool kept between calls, or to playForked, which in the fork mode gets one
 * group of equal delays at a time. In that mode the player's place in time carries over to the
 * next run.
 */
#include "tools/solver/Evaluator.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "game/app/GameApp.h"
#include "tools/solver/PlayMemory.h"

namespace solver {

StoreDir::StoreDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pv-solver-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern; on failure path_ stays empty, which
    // the destructor takes as nothing to remove.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

StoreDir::~StoreDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

Evaluator::Evaluator(int stage, const SearchOptions& options)
    : stage_(stage), options_(options), player_(options.assetRoot, store_.path()) {}

bool Evaluator::prepare() {
    if (!player_.start(stage_)) return false;
    moving_ = player_.hasMovingBodies();
    // A requested mode is taken as it is, except RestorePerShot where memory::available() is
    // false: that falls through to the probe.
    if (options_.isolation && (*options_.isolation != Isolation::RestorePerShot || memory::available())) {
        isolation = *options_.isolation;
    } else if (memory::available()) {
        isolation = Isolation::RestorePerShot;
    } else {
        const Shot probe = aimedShot(144, player_.landed().y, 0, 300, 0, GameApp::kDesignResolution);
        costs = measureIsolation(player_, probe, options_.limitFrames);
        isolation = costs.rebuildPerShot < costs.forkPerShot ? Isolation::RebuildPerShot : Isolation::ForkPerShot;
    }
    return true;
}

std::vector<ShotResult> Evaluator::run(const std::vector<Shot>& shots, Trial trial) {
    return run(shots, trial, options_.limitFrames);
}

std::vector<ShotResult> Evaluator::run(const std::vector<Shot>& shots, Trial trial, int limitFrames) {
    std::vector<std::size_t> order(shots.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return shots[a].delay < shots[b].delay; });
    std::vector<ShotResult> results(shots.size());
    if (shots.empty()) return results;
    if (isolation == Isolation::RestorePerShot) {
        // Forked once, at the ball-ready moment the player stays at; they walk the moments.
        if (!pool_) {
            player_.warmUp(options_.limitFrames);
            pool_ = std::make_unique<RestoringPool>(player_, options_.workers);
        }
        return pool_->play(shots, limitFrames, trial, stats);
    }
    if (isolation == Isolation::RebuildPerShot) {
        return playForked(player_, shots, limitFrames, options_.workers, isolation, stats, trial);
    }
    // Time only runs forward: start again when an earlier moment is asked for.
    if (player_.framesSinceReady() > shots[order.front()].delay) player_.start(stage_);
    // Delays 5, 0, 5 give the order 1, 0, 2: the shot at 0 is played first, then the player
    // advances 5 frames for the other two, whose results go to slots 0 and 2.
    for (std::size_t i = 0; i < order.size();) {
        const int delay = shots[order[i]].delay;
        std::vector<Shot> group;
        std::size_t j = i;
        for (; j < order.size() && shots[order[j]].delay == delay; ++j) group.push_back(shots[order[j]]);
        player_.advance(delay - player_.framesSinceReady());
        const std::vector<ShotResult> played =
            playForked(player_, group, limitFrames, options_.workers, isolation, stats, trial);
        for (std::size_t k = 0; k < group.size(); ++k) results[order[i + k]] = played[k];
        i = j;
    }
    return results;
}

}  // namespace solver
