#include "tools/solver/ShotPool.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <new>

#include "tools/solver/PlayMemory.h"
#include "tools/solver/RestoringPool.h"

namespace solver {

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Lives in the shared mapping. The atomic counter is the whole work queue, and the array size is
// the reason playForked allows at most 256 workers.
struct Shared {
    std::atomic<long> next{0};
    // Per worker busy time, written by each worker once at its end.
    double workerSeconds[256];
};

// An anonymous shared mapping the forked processes all see.
template <class T>
T* sharedArray(std::size_t count) {
    // mmap refuses a length of zero, hence the minimum of one element. The memory arrives
    // zero-filled and no constructor runs here.
    void* memory = mmap(nullptr, sizeof(T) * std::max<std::size_t>(count, 1), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    return static_cast<T*>(memory);
}

// One shot from a freshly built scene, timed from the moment the shot's own touches begin.
ShotResult rebuiltShot(StagePlayer& player, const Shot& shot, int limitFrames, Trial trial) {
    if (!player.start(player.stageNumber())) {
        ShotResult r;
        r.outcome = Outcome::NotLaunched;
        return r;
    }
    player.advance(shot.delay);
    const auto s0 = Clock::now();
    ShotResult r = playTrial(player, shot, limitFrames, trial);
    r.seconds = static_cast<float>(since(s0));
    return r;
}

void workerLoop(StagePlayer& player, std::span<const Shot> shots, int limitFrames, Isolation isolation,
                Trial trial, Shared& shared, ShotResult* results, int index) {
    const auto t0 = Clock::now();
    for (long i; (i = shared.next.fetch_add(1)) < static_cast<long>(shots.size());) {
        if (isolation == Isolation::RebuildPerShot) {
            results[i] = rebuiltShot(player, shots[static_cast<std::size_t>(i)], limitFrames, trial);
            continue;
        }
        const pid_t child = fork();
        if (child == 0) {
            const auto s0 = Clock::now();
            ShotResult r = playTrial(player, shots[static_cast<std::size_t>(i)], limitFrames, trial);
            r.seconds = static_cast<float>(since(s0));
            results[i] = r;
            _exit(0);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // A shot that could not run or crashed counts as not launched, and says so.
            std::fprintf(stderr, "SOLVER: shot %ld did not finish (status %d)\n", i, status);
            results[i] = ShotResult{};
            results[i].outcome = Outcome::NotLaunched;
        }
    }
    shared.workerSeconds[index] = since(t0);
}

}  // namespace

ShotResult playTrial(StagePlayer& player, const Shot& shot, int limitFrames, Trial trial) {
    return trial == Trial::Waiting ? player.waitPlaced(shot, limitFrames) : player.play(shot, limitFrames);
}

std::vector<ShotResult> playForked(StagePlayer& player, std::span<const Shot> shots, int limitFrames,
                                   int workers, Isolation isolation, PoolStats& stats, Trial trial) {
    std::vector<ShotResult> out(shots.size());
    if (shots.empty()) return out;
    workers = std::clamp(workers, 1, std::min<int>(256, static_cast<int>(shots.size())));
    // Without our allocator (a sanitizer brings its own) there is no copy to restore: fork instead.
    if (isolation == Isolation::RestorePerShot && !memory::available()) isolation = Isolation::ForkPerShot;
    if (isolation == Isolation::RestorePerShot) return RestoringPool(player, workers).play(shots, limitFrames, trial, stats);
    void* sharedMemory = sharedArray<Shared>(1);
    ShotResult* results = sharedArray<ShotResult>(shots.size());
    if (!sharedMemory || !results) {
        std::fprintf(stderr, "SOLVER: no shared memory for %zu shots\n", shots.size());
        for (ShotResult& r : out) r.outcome = Outcome::NotLaunched;
        return out;
    }
    Shared* shared = new (sharedMemory) Shared{};
    // A shot that never reports (its worker died) counts as not launched.
    for (std::size_t i = 0; i < shots.size(); ++i) results[i].outcome = Outcome::NotLaunched;
    std::fflush(nullptr);  // nothing buffered may be written twice by the children

    std::vector<pid_t> pids;
    for (int w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            workerLoop(player, shots, limitFrames, isolation, trial, *shared, results, w);
            _exit(0);
        }
        if (pid > 0) pids.push_back(pid);
    }
    for (pid_t pid : pids) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
            std::fprintf(stderr, "SOLVER: a worker ended badly (status %d)\n", status);
    }
    if (pids.empty()) {
        std::fprintf(stderr, "SOLVER: no worker process could be started\n");
        for (std::size_t i = 0; i < shots.size(); ++i) results[i].outcome = Outcome::NotLaunched;
    }

    std::copy(results, results + shots.size(), out.begin());
    for (int w = 0; w < workers; ++w) stats.workerSeconds += shared->workerSeconds[w];
    for (const ShotResult& r : out) {
        stats.frames += r.frames;
        stats.shotSeconds += r.seconds;
    }
    stats.shots += static_cast<long>(shots.size());
    munmap(results, sizeof(ShotResult) * shots.size());
    munmap(shared, sizeof(Shared));
    return out;
}

IsolationCosts measureIsolation(StagePlayer& player, const Shot& probe, int limitFrames) {
    // Eight runs of the same shot in one worker each way, timed inside the worker so that
    // starting the worker itself does not count.
    IsolationCosts costs;
    // With a single worker, its busy time divided by eight is the cost of one shot: 0.04 s in all
    // gives 0.005 s each.
    const std::vector<Shot> shots(8, probe);
    PoolStats forked, rebuilt;
    playForked(player, shots, limitFrames, 1, Isolation::ForkPerShot, forked);
    playForked(player, shots, limitFrames, 1, Isolation::RebuildPerShot, rebuilt);
    costs.forkPerShot = forked.workerSeconds / static_cast<double>(shots.size());
    costs.rebuildPerShot = rebuilt.workerSeconds / static_cast<double>(shots.size());
    return costs;
}

}  // namespace solver
