/*
 * Plays batches of shots in forked worker processes. The parent groups a batch by delay into
 * moments, writes it to shared memory and sends each worker one byte; the workers claim shots
 * through atomic counters, leave the results in the same memory and answer with one byte. Each
 * worker holds one copy of the scene at the fork and another at the moment in hand. The parent
 * reads the results and reuses the arrays only once every worker told to play has answered or
 * ended.
 */
#include "tools/solver/RestoringPool.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <new>

#include <box2d/box2d.h>

#include "game/play/GameScene_Stage.h"
#include "game/play/StageWorld.h"
#include "tools/solver/PlayMemory.h"
#include "tools/solver/ShotPool.h"

namespace solver {

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The largest batch; bigger ones are played in parts.
constexpr std::size_t kCapacity = std::size_t{1} << 20;
constexpr int kMaxWorkers = 256;

}  // namespace

memory::Snapshot::Region stepScratch(const StagePlayer& player) {
    const StageWorld* physics = player.stage().physics();
    if (!physics) return {};
    // b2World starts with its block allocator and then its stack allocator, whose first member is
    // the scratch itself (box2d/b2_world.h, b2_stack_allocator.h).
    constexpr std::size_t align = alignof(b2StackAllocator);
    // Rounds the first allocator's size up to the second's alignment, as consecutive members are
    // laid out: a size of 20 with alignment 8 would give (20 + 7) / 8 * 8 = 24.
    constexpr std::size_t offset = (sizeof(b2BlockAllocator) + align - 1) / align * align;
    const char* world = reinterpret_cast<const char*>(&physics->physics());
    const auto* stack = reinterpret_cast<const b2StackAllocator*>(world + offset);
    // Once the world has stepped, its stack has lent something, never more than it holds.
    const int32 most = stack->GetMaxAllocation();
    // A count outside 1 to b2_stackSize means the world has not stepped yet or this address holds
    // no stack allocator, so no region is named rather than a wrong one.
    if (most <= 0 || most > b2_stackSize) return {};
    return {const_cast<b2StackAllocator*>(stack), static_cast<std::size_t>(b2_stackSize)};
}

// Everything parent and workers share: made before the fork, reserved once, touched as used.
struct RestoringPool::Control {
    std::size_t count = 0;
    std::size_t moments = 0;
    int limitFrames = 0;
    Trial trial = Trial::Shot;
    double workerSeconds[kMaxWorkers] = {};
    Shot shots[kCapacity];
    ShotResult results[kCapacity];
    std::uint32_t order[kCapacity];        // shot indices by moment
    // Delays 30, 0, 30 give order 1, 0, 2, starts 0, 1, 3 and moments 2; the extra slot is for the
    // end when every shot has its own moment.
    std::uint32_t starts[kCapacity + 1];   // where each moment begins in `order`, then the end
    // Can pass the moment's size, since a worker adds one more before it learns that nothing is
    // left.
    std::atomic<long> claimed[kCapacity];  // per moment, the shots handed out so far
};

RestoringPool::RestoringPool(StagePlayer& player, int workers) : baseMoment_(player.framesSinceReady()) {
    void* memory = mmap(nullptr, sizeof(Control), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE,
                        -1, 0);
    if (memory == MAP_FAILED) {
        std::fprintf(stderr, "SOLVER: no shared memory for the workers\n");
        return;
    }
    control_ = static_cast<Control*>(memory);  // zero pages: every field starts at zero
    workers = std::clamp(workers, 1, kMaxWorkers);
    std::fflush(nullptr);  // nothing buffered may be written twice by the children
    for (int w = 0; w < workers; ++w) {
        int command[2], done[2];
        if (pipe(command) != 0) break;
        if (pipe(done) != 0) {
            close(command[0]);
            close(command[1]);
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(command[1]);
            close(done[0]);
            // The fork also copied the parent's ends of the earlier workers' pipes. Left open
            // here, they would keep those workers from seeing end of file when the parent closes
            // its own, and the destructor's waitpid could hang.
            for (const Worker& other : workers_) {
                close(other.command);
                close(other.done);
            }
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            serve(player, command[0], done[1], w);
            _exit(0);
        }
        close(command[0]);
        // With the parent's copy closed the worker holds the only write end, so its death ends the
        // read in play instead of leaving it blocked.
        close(done[1]);
        if (pid < 0) {
            close(command[1]);
            close(done[0]);
            break;
        }
        workers_.push_back({pid, command[1], done[0]});
    }
    if (workers_.empty()) std::fprintf(stderr, "SOLVER: no worker process could be started\n");
}

RestoringPool::~RestoringPool() {
    for (Worker& w : workers_) {
        if (w.command >= 0) {
            const char quit = 'q';
            (void)!write(w.command, &quit, 1);
            close(w.command);
        }
        if (w.done >= 0) close(w.done);
        waitpid(w.pid, nullptr, 0);
    }
    if (control_) munmap(control_, sizeof(Control));
}

void RestoringPool::serve(StagePlayer& player, int command, int done, int index) {
    // Nothing outside the copies may change from here on: the player object is in them.
    memory::freezeRest();
    memory::Snapshot base({{&player, sizeof player}}, {stepScratch(player)});
    memory::Snapshot moment({{&player, sizeof player}}, {stepScratch(player)});
    if (!base.valid() || !moment.valid()) {
        std::fprintf(stderr, "SOLVER: no room to copy the scene\n");
        return;
    }
    Control& c = *control_;
    for (char order = 0; read(command, &order, 1) == 1 && order == 'g';) {
        const auto t0 = Clock::now();
        // The last batch left the player at a later moment; this takes it back to the fork.
        base.restore();
        for (std::size_t g = 0; g < c.moments; ++g) {
            const std::size_t first = c.starts[g];
            const long size = static_cast<long>(c.starts[g + 1] - first);
            if (c.claimed[g].load() >= size) continue;  // taken by the others: walk on
            const int delay = c.shots[c.order[first]].delay;
            // Moments come in rising delay, and skipped ones leave the player behind, so one
            // advance covers the whole gap: from frame 10 to a delay of 40 it runs 30 frames.
            if (player.framesSinceReady() < delay) player.advance(delay - player.framesSinceReady());
            moment.take();
            // In a moment of 3 shots the draws 0, 1 and 2 go out once each, and a worker that
            // draws 3 moves on.
            for (long k; (k = c.claimed[g].fetch_add(1)) < size;) {
                const std::size_t i = c.order[first + static_cast<std::size_t>(k)];
                const auto s0 = Clock::now();
                ShotResult r = playTrial(player, c.shots[i], c.limitFrames, c.trial);
                r.seconds = static_cast<float>(since(s0));
                c.results[i] = r;
                // Needed after the last shot too, because the next moment is reached by advancing
                // from this one.
                moment.restore();
            }
        }
        c.workerSeconds[index] = since(t0);
        if (write(done, "d", 1) != 1) return;
    }
}

std::vector<ShotResult> RestoringPool::play(std::span<const Shot> shots, int limitFrames, Trial trial,
                                            PoolStats& stats) {
    std::vector<ShotResult> out(shots.size());
    for (ShotResult& r : out) r.outcome = Outcome::NotLaunched;
    if (!control_ || workers_.empty()) return out;
    // Time only runs forward from the workers' moment: a shot before it cannot be played here.
    std::vector<std::size_t> playable;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        if (shots[i].delay >= baseMoment_) playable.push_back(i);
        else std::fprintf(stderr, "SOLVER: shot %zu lies before the workers' moment\n", i);
    }
    for (std::size_t from = 0; from < playable.size(); from += kCapacity) {
        const std::size_t n = std::min(kCapacity, playable.size() - from);
        Control& c = *control_;
        c.count = n;
        c.limitFrames = limitFrames;
        c.trial = trial;
        for (std::size_t i = 0; i < n; ++i) {
            c.shots[i] = shots[playable[from + i]];
            // Preset so that a shot claimed by a worker that dies does not show a result from an
            // earlier batch.
            c.results[i] = ShotResult{};
            c.results[i].outcome = Outcome::NotLaunched;
            c.order[i] = static_cast<std::uint32_t>(i);
        }
        std::stable_sort(c.order, c.order + n,
                         [&](std::uint32_t a, std::uint32_t b) { return c.shots[a].delay < c.shots[b].delay; });
        c.moments = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (k == 0 || c.shots[c.order[k]].delay != c.shots[c.order[k - 1]].delay) {
                c.starts[c.moments] = static_cast<std::uint32_t>(k);
                c.claimed[c.moments].store(0);
                ++c.moments;
            }
        }
        c.starts[c.moments] = static_cast<std::uint32_t>(n);

        // All workers are told before the first is waited for, so they play side by side.
        for (Worker& w : workers_)
            if (w.command >= 0 && write(w.command, "g", 1) != 1) w.command = -1;
        for (Worker& w : workers_) {
            char reply = 0;
            if (w.command < 0) continue;
            if (read(w.done, &reply, 1) != 1) {
                std::fprintf(stderr, "SOLVER: a worker ended during a batch\n");
                close(w.command);
                w.command = -1;
                continue;
            }
            // The position in workers_ equals the index given at the fork, since workers are added
            // in order and the first failure ends that loop.
            stats.workerSeconds += c.workerSeconds[&w - workers_.data()];
        }
        for (std::size_t i = 0; i < n; ++i) out[playable[from + i]] = c.results[i];
    }
    for (const ShotResult& r : out) {
        stats.frames += r.frames;
        stats.shotSeconds += r.seconds;
    }
    // Shots turned away for lying too early are counted as well.
    stats.shots += static_cast<long>(shots.size());
    return out;
}

}  // namespace solver
