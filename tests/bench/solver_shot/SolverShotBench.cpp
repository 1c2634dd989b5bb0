// The cost of a solver shot on a still stage (1-2) and two moving ones (4-9, 6-4), with the game's
// own pictures: one shot in a restoring worker (what the solver does), from a rebuilt scene, in a
// forked copy, and the frame cost inside a flight; and the restoring worker's shot against a bare
// Box2D rollout of the same world (the stage's bodies, fixtures and joints at the launch copied
// into a fresh world and stepped as many times as the shot's frames): the "ratio" counter, for a
// long flight that misses and for the stage's stored shot (levels/solutions.txt), which scores.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "game/play/GameScene_Stage.h"
#include "game/play/StageWorld.h"
#include "tests/support/TempDir.h"
#include "tools/solver/PlayMemory.h"
#include "tools/solver/ShotPool.h"
#include "tools/solver/StagePlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

solver::StagePlayer& player() {
    static testsupport::TempDir store;
    static solver::StagePlayer instance(PV_ASSETS_DIR, store.path().string());
    return instance;
}

// A shot that flies a while: up and across from the left.
solver::Shot probe() { return solver::aimedShot(60, 25.6f, 20, 300, 0, {288, 512}); }

// The stage's stored shot, which clears it; the probe where the file has none.
solver::Shot storedShot(int stage) {
    std::ifstream file(PV_SOURCE_DIR "/levels/solutions.txt");
    for (std::string line; std::getline(file, line);) {
        if (auto stored = solver::parseSolution(line); stored && stored->stage == stage) return stored->shot;
    }
    return probe();
}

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
        const auto t0 = Clock::now();
        const solver::ShotResult r = player().play(probe(), 8 * 60);
        const double s = since(t0);
        seconds += s;
        frames += r.frames;
        state.SetIterationTime(s / static_cast<double>(std::max(1, r.frames)));
    }
    state.counters["us/frame"] = seconds / static_cast<double>(std::max(1L, frames)) * 1e6;
}

struct RestoredShot {
    double seconds = 0;  // per shot
    int frames = 0;
    solver::Outcome outcome = solver::Outcome::Flying;
};

// A shot in a restoring worker: a child process copies the prepared scene once, warmed up as the
// solver's pool does it, and plays `shots` shots, putting the copy back after each, as the
// solver's workers do. The first few are not timed: a worker pays its page faults once per
// stage, not per shot.
RestoredShot restoredShot(int stage, const solver::Shot& shot, int shots) {
    player().start(stage);
    player().warmUp(8 * 60);
    player().advance(shot.delay);
    auto* result = static_cast<RestoredShot*>(
        mmap(nullptr, sizeof(RestoredShot), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (result == MAP_FAILED) return {};
    *result = {};
    const pid_t child = fork();
    if (child == 0) {
        solver::memory::freezeRest();
        solver::memory::Snapshot prepared({{&player(), sizeof(solver::StagePlayer)}});
        solver::ShotResult played;
        for (int i = 0; i < 5; ++i) {
            played = player().play(shot, 8 * 60);
            prepared.restore();
        }
        const auto t0 = Clock::now();
        for (int i = 0; i < shots; ++i) {
            player().play(shot, 8 * 60);
            prepared.restore();
        }
        *result = {since(t0) / shots, played.frames, played.outcome};
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    const RestoredShot copy = *result;
    munmap(result, sizeof(RestoredShot));
    return copy;
}

void BM_ShotRestoringTheScene(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    for (auto _ : state) state.SetIterationTime(restoredShot(stage, probe(), 50).seconds);
}

// Box2D lists bodies and fixtures newest first.
template <class T>
std::vector<const T*> oldestFirst(const T* newest) {
    std::vector<const T*> items;
    for (; newest; newest = newest->GetNext()) items.push_back(newest);
    std::reverse(items.begin(), items.end());
    return items;
}

// The same bodies, fixtures and revolute joints in a fresh world, in the order they were made.
std::unique_ptr<b2World> copyOf(const b2World& from) {
    auto to = std::make_unique<b2World>(b2Vec2(0, 0));
    to->SetAllowSleeping(from.GetAllowSleeping());
    to->SetContinuousPhysics(from.GetContinuousPhysics());
    std::map<const b2Body*, b2Body*> copies;
    for (const b2Body* b : oldestFirst(from.GetBodyList())) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.awake = b->IsAwake();
        b2Body* copy = to->CreateBody(&def);
        for (const b2Fixture* f : oldestFirst(b->GetFixtureList())) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            copy->CreateFixture(&fd);
        }
        copies[b] = copy;
    }
    for (const b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
        const auto* r = dynamic_cast<const b2RevoluteJoint*>(j);
        if (!r) continue;
        b2RevoluteJointDef jd;
        // Box2D offers the two bodies of a joint only on a non-const joint; nothing is changed.
        auto* joint = const_cast<b2RevoluteJoint*>(r);
        jd.bodyA = copies[joint->GetBodyA()];
        jd.bodyB = copies[joint->GetBodyB()];
        jd.localAnchorA = r->GetLocalAnchorA();
        jd.localAnchorB = r->GetLocalAnchorB();
        jd.referenceAngle = r->GetReferenceAngle();
        jd.enableMotor = r->IsMotorEnabled();
        jd.motorSpeed = r->GetMotorSpeed();
        jd.maxMotorTorque = r->GetMaxMotorTorque();
        jd.enableLimit = r->IsLimitEnabled();
        jd.lowerAngle = r->GetLowerLimit();
        jd.upperAngle = r->GetUpperLimit();
        jd.collideConnected = r->GetCollideConnected();
        to->CreateJoint(&jd);
    }
    return to;
}

// A solver shot against Box2D alone, on the same world for the same number of steps.
void BM_ShotVersusBareBox2D(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const bool stored = state.range(1) == 1;
    const solver::Shot shot = stored ? storedShot(stage) : probe();

    double solverSeconds = 0, bareSeconds = 0, stepSeconds = 0;
    RestoredShot played;
    for (auto _ : state) {
        played = restoredShot(stage, shot, 50);
        const double shotSeconds = played.seconds;
        const int frames = played.frames;
        // The world just after the launch.
        player().start(stage);
        player().advance(shot.delay);
        for (const solver::TouchStep& t : solver::touchesOf(shot)) player().touch(t.phase, t.at);
        const b2World& world = player().stage().physics()->physics();
        double built = 0, stepped = 0;
        for (int i = 0; i < 50; ++i) {
            const auto t0 = Clock::now();
            std::unique_ptr<b2World> bare = copyOf(world);
            const auto t1 = Clock::now();
            for (int f = 0; f < frames; ++f) bare->Step(1.0f / 60.0f, 8, 3);
            const auto t2 = Clock::now();
            bare.reset();
            built += std::chrono::duration<double>(t1 - t0).count() + since(t2);
            stepped += std::chrono::duration<double>(t2 - t1).count();
        }
        solverSeconds += shotSeconds;
        bareSeconds += (built + stepped) / 50;
        stepSeconds += stepped / 50;
        state.SetIterationTime(shotSeconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = played.frames;
    state.counters["goal"] = played.outcome == solver::Outcome::Goal ? 1 : 0;
    state.counters["solver_us"] = solverSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["bare_steps_us"] = stepSeconds / n * 1e6;
    state.counters["ratio"] = bareSeconds > 0 ? solverSeconds / bareSeconds : 0;
    state.counters["ratio_to_steps"] = stepSeconds > 0 ? solverSeconds / stepSeconds : 0;
}

// First, while the player's memory holds only what its own warm-ups made, as in a solver run:
// the other benchmarks build scenes by the thousand, and the copy a worker writes back after
// every shot grows with that memory.
BENCHMARK(BM_ShotVersusBareBox2D)
    ->ArgNames({"stage", "stored"})
    ->ArgsProduct({{11, 12, 48, 63}, {0, 1}})
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShotRestoringTheScene)->ArgName("stage")->Arg(11)->Arg(48)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShotRebuildingTheScene)->ArgName("stage")->Arg(11)->Arg(48)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShotInAForkedCopy)->ArgName("stage")->Arg(11)->Arg(48)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlightFrame)->ArgName("stage")->Arg(11)->Arg(48)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
