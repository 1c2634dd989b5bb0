// Runs many shots of one stage on all cores, in worker processes forked from the solver. Every
// shot must start from the very same state, as a player retrying from the same moment would;
// there are three ways to give it that state:
// - RestorePerShot: the worker copies the prepared scene's memory (ball ready, the wait before the
//   shot already run) once, and after each shot writes the copy back (RestoringPool.h): the
//   cheapest by far, and the same bytes a fresh copy would hold;
// - ForkPerShot: the worker forks once more for each shot and plays it in that copy of the
//   prepared scene, which then exits;
// - RebuildPerShot: the worker builds the stage scene afresh for each shot and runs it to the
//   shot's moment (the stage's first seconds cost about a millisecond headless).
// Required for: Search. Depends on StagePlayer, PlayMemory, POSIX fork and shared memory.
#pragma once

#include <span>
#include <vector>

#include "tools/solver/StagePlayer.h"

namespace solver {

enum class Isolation { RestorePerShot, ForkPerShot, RebuildPerShot };

struct PoolStats {
    long shots = 0;
    long frames = 0;
    double workerSeconds = 0;  // busy time summed over the workers (forks and rebuilds included)
    double shotSeconds = 0;    // time inside the shots' own frames, summed
};

// Plays every shot on `workers` processes; the results come in the order of `shots`. With
// ForkPerShot the shots start from the player's current state, so their delays must all be the
// frames the player has run since its ball got ready; with RestorePerShot they may lie anywhere
// from there on. The player's own scene is left untouched.
// A Waiting trial only places the ball and watches it for `limitFrames` frames.
std::vector<ShotResult> playForked(StagePlayer& player, std::span<const Shot> shots, int limitFrames,
                                   int workers, Isolation isolation, PoolStats& stats,
                                   Trial trial = Trial::Shot);

// One trial in this process, from the player's current state.
ShotResult playTrial(StagePlayer& player, const Shot& shot, int limitFrames, Trial trial);

// What one shot costs with each isolation, measured on the player's stage (one probe of each).
struct IsolationCosts {
    double forkPerShot = 0;
    double rebuildPerShot = 0;
};
IsolationCosts measureIsolation(StagePlayer& player, const Shot& probe, int limitFrames);

}  // namespace solver
