// Worker processes forked once from a prepared stage (its ball ready) that play every batch of
// shots from copies of it: each worker keeps the scene's memory at the moment it was forked, and
// for a batch walks from there through the batch's moments, copying the scene at each and writing
// the copy back after every shot (PlayMemory.h). Forking and the page faults of a fresh copy cost
// more than a whole shot on our machines, so they are paid once per stage, not per shot or batch.
// Required for: ShotPool's RestorePerShot, the Evaluator. Depends on StagePlayer, PlayMemory,
// POSIX fork, pipes and shared memory.
#pragma once

#include <span>
#include <sys/types.h>
#include <vector>

#include "tools/solver/PlayMemory.h"
#include "tools/solver/StagePlayer.h"

namespace solver {

struct PoolStats;

// The physics' step scratch (Box2D's stack allocator, inside the world): a step writes there all
// it reads, so the copies of the scene leave its 100 KiB out. Empty before the world is built or
// when the world does not look as this Box2D's headers say.
memory::Snapshot::Region stepScratch(const StagePlayer& player);

class RestoringPool {
public:
    // Forks the workers now, from the player as it stands; every later shot must lie at or after
    // this moment. The player itself is left alone.
    RestoringPool(StagePlayer& player, int workers);
    ~RestoringPool();
    RestoringPool(const RestoringPool&) = delete;
    RestoringPool& operator=(const RestoringPool&) = delete;

    int baseMoment() const { return baseMoment_; }
    // Results in the order of `shots`; a shot whose worker died counts as not launched.
    std::vector<ShotResult> play(std::span<const Shot> shots, int limitFrames, Trial trial, PoolStats& stats);

private:
    struct Control;
    struct Worker {
        pid_t pid = -1;
        int command = -1;  // we write a byte per batch, 'q' to end
        int done = -1;     // it writes a byte when the batch is played
    };
    void serve(StagePlayer& player, int command, int done, int index);

    Control* control_ = nullptr;
    std::vector<Worker> workers_;
    int baseMoment_ = 0;
};

}  // namespace solver
