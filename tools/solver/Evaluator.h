// Plays lists of shots of one stage on the worker pool, each from the very state a player retrying
// from the same moment would meet, and hands back the results in the order of the list.
// Required for: the search, the check of stored shots. Depends on StagePlayer and ShotPool.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/play/FlightBound.h"
#include "tools/solver/Hand.h"
#include "tools/solver/RestoringPool.h"
#include "tools/solver/ShotPool.h"

namespace solver {

struct SearchOptions {
    std::string assetRoot;
    int workers = 1;
    // The game itself ends a flight at its bound, one frame more is only a safety net.
    int limitFrames = flight_bound::kFrames + 1;
    // How each shot gets its fresh scene; unset: whichever a probe finds cheaper on this machine.
    std::optional<Isolation> isolation;
    HandModel hand;
    bool waiting = true;  // the waiting-ball check too
};

// The stage keeps its store in a folder of its own, removed at the end.
class StoreDir {
public:
    StoreDir();
    ~StoreDir();
    StoreDir(const StoreDir&) = delete;
    StoreDir& operator=(const StoreDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class Evaluator {
public:
    Evaluator(int stage, const SearchOptions& options);

    // Builds the stage and gets its ball ready; false when it cannot be played.
    bool prepare();
    const StagePlayer& player() const { return player_; }
    bool moving() const { return moving_; }

    // Plays the shots, each from a fresh copy of the scene at its moment; results in order.
    std::vector<ShotResult> run(const std::vector<Shot>& shots, Trial trial = Trial::Shot);
    std::vector<ShotResult> run(const std::vector<Shot>& shots, Trial trial, int limitFrames);

    PoolStats stats;
    Isolation isolation = Isolation::ForkPerShot;
    IsolationCosts costs;

private:
    void warmUp();

    int stage_;
    SearchOptions options_;
    StoreDir store_;
    StagePlayer player_;
    std::unique_ptr<RestoringPool> pool_;  // goes before the player it was forked from
    bool moving_ = false;
};

inline bool cleared(const ShotResult& r) { return r.outcome == Outcome::Goal; }
inline bool launched(const ShotResult& r) { return r.outcome != Outcome::NotLaunched; }

}  // namespace solver
