// The cost of a solver shot on a still stage (1-2) and a moving one (4-9), with the game's own
// pictures: one shot from a rebuilt scene, one shot in a forked copy, and the frame cost inside a
// flight. The solver picks the cheaper isolation on each machine; these show both.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "tests/support/TempDir.h"
#include "tools/solver/ShotPool.h"
#include "tools/solver/StagePlayer.h"

namespace {

solver::StagePlayer& player() {
    static testsupport::TempDir store;
    static solver::StagePlayer instance(PV_ASSETS_DIR, store.path().string());
    return instance;
}

// A shot that flies a while: up and across from the left.
solver::Shot probe() { return solver::aimedShot(60, 25.6f, 20, 300, 0, {288, 512}); }

void BM_ShotRebuildingTheScene(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    long frames = 0;
    for (auto _ : state) {
        player().start(stage);
        frames += player().play(probe(), 8 * 60).frames;
    }
    state.counters["frames/shot"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

void BM_ShotInAForkedCopy(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    player().start(stage);
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            player().play(probe(), 8 * 60);
            _exit(0);
        }
        waitpid(child, nullptr, 0);
    }
}

void BM_FlightFrame(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        player().start(stage);
        const auto t0 = std::chrono::steady_clock::now();
        const solver::ShotResult r = player().play(probe(), 8 * 60);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        seconds += s;
        frames += r.frames;
        state.SetIterationTime(s / static_cast<double>(std::max(1, r.frames)));
    }
    state.counters["us/frame"] = seconds / static_cast<double>(std::max(1L, frames)) * 1e6;
}

BENCHMARK(BM_ShotRebuildingTheScene)->ArgName("stage")->Arg(11)->Arg(48)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShotInAForkedCopy)->ArgName("stage")->Arg(11)->Arg(48)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlightFrame)->ArgName("stage")->Arg(11)->Arg(48)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
